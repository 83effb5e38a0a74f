// TGlName: one display list or texture object, tied to the GL context it was made in.
// Its owner may go at any time, with a context current or not: the name is then queued
// and deleted by the next DeleteReleasedGlNames with its context current. A name of a
// context that has gone went with that context.
#pragma once

#include <GL/gl.h>

#include <memory>

enum class TGlNameKind { List, Texture };

class TGlName {
public:
    explicit TGlName(TGlNameKind kind) : Kind(kind) {}
    ~TGlName() { Release(); }
    // A copy owns no name: it makes its own when first used.
    TGlName(const TGlName& other) : Kind(other.Kind) {}
    TGlName& operator=(const TGlName&) { return *this; }

    // The name in the current context; 0 when there is none yet, it was made in another
    // context, or no context is current.
    GLuint Current() const;
    // A new name in the current context (an older one is released); 0 without a context.
    GLuint Make();
    void Release();

private:
    TGlNameKind Kind;
    GLuint Name = 0;
    std::weak_ptr<const void> Context; // its context's identity (cg/GlContextId.h)
};

// Deletes the released names that belong to the current context and forgets those whose
// context has gone. Call with the context current, e.g. at the start of a pass.
void DeleteReleasedGlNames();

// Names made and not yet deleted, released ones still waiting included.
int LiveGlNames();
