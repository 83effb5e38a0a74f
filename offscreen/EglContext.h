// TEglContext: a desktop OpenGL compatibility context on Mesa's surfaceless EGL platform,
// drawing into a framebuffer object: OpenGL with no display, no window system and no X.
#pragma once

#include "cg/GlContextId.h"

#include <memory>
#include <string>

class TEglContext {
public:
    // The context, current on this thread, or nothing with why in error.
    static std::unique_ptr<TEglContext> Create(std::string& error);
    ~TEglContext();
    TEglContext(const TEglContext&) = delete;
    TEglContext& operator=(const TEglContext&) = delete;

    // Binds a framebuffer of width x height pixels, RGBA with 24-bit depth and 8-bit
    // stencil as the window's, made anew when the size changes. False when it is incomplete.
    bool BindFramebuffer(int width, int height);

    // The identity the GL names made in this context belong to.
    const TGlContextId& Id() const { return ContextId; }

private:
    struct TState;
    explicit TEglContext(std::unique_ptr<TState> state);
    void DeleteFramebuffer();

    std::unique_ptr<TState> State;
    TGlContextId ContextId;
};
