// TGlContextId: the identity of a GL context, for the names (display lists, textures) made in
// it. A host that makes its own contexts current (the display-free one) holds one per context
// and marks it current with TCurrentGlContext; a context made by Qt (the window's GL widget,
// the browser's, the tests') gets one tied to its QOpenGLContext, gone when that goes.
#pragma once

#include <memory>

class TGlContextId {
public:
    TGlContextId() : Token(std::make_shared<char>()) {}
    TGlContextId(const TGlContextId&) = delete;
    TGlContextId& operator=(const TGlContextId&) = delete;

    // Expires when this identity goes, i.e. when its context has gone.
    std::weak_ptr<const void> Handle() const { return Token; }

private:
    std::shared_ptr<char> Token;
};

// The identity of the context current on this thread; expired when none is current.
std::weak_ptr<const void> CurrentGlContext();

// While it lives, `id` is the current identity on this thread (its context made current
// by the caller); the one before is current again afterwards.
class TCurrentGlContext {
public:
    explicit TCurrentGlContext(const TGlContextId& id);
    ~TCurrentGlContext();
    TCurrentGlContext(const TCurrentGlContext&) = delete;
    TCurrentGlContext& operator=(const TCurrentGlContext&) = delete;

private:
    const TGlContextId* Previous;
};
