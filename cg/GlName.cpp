// TGlName: GL names tied to their context, and the queue of released ones.
#include "cg/GlName.h"

#include <QOpenGLContext>

#include <algorithm>
#include <vector>

namespace {
struct TReleased {
    TGlNameKind Kind;
    GLuint Name;
    QPointer<QOpenGLContext> Context;
};

// Never destroyed: objects held in statics release their names at exit, after any
// function-local static made later than them would be gone.
std::vector<TReleased>& ReleasedNames() {
    static auto* released = new std::vector<TReleased>;
    return *released;
}

int& LiveCount() {
    static int live = 0;
    return live;
}

void DeleteName(TGlNameKind kind, GLuint name) {
    if (kind == TGlNameKind::List)
        glDeleteLists(name, 1);
    else
        glDeleteTextures(1, &name);
}
} // namespace

GLuint TGlName::Current() const {
    const QOpenGLContext* current = QOpenGLContext::currentContext();
    return current && Context == current ? Name : 0;
}

GLuint TGlName::Make() {
    Release();
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current)
        return 0;
    if (Kind == TGlNameKind::List)
        Name = glGenLists(1);
    else
        glGenTextures(1, &Name);
    if (Name == 0)
        return 0;
    Context = current;
    ++LiveCount();
    return Name;
}

void TGlName::Release() {
    if (Name == 0)
        return;
    if (Context)
        ReleasedNames().push_back({Kind, Name, Context});
    else
        --LiveCount(); // deleted with its context
    Name = 0;
    Context = nullptr;
}

void DeleteReleasedGlNames() {
    const QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current)
        return;
    auto& released = ReleasedNames();
    const auto done =
        std::remove_if(released.begin(), released.end(), [current](const TReleased& r) {
            if (r.Context == current)
                DeleteName(r.Kind, r.Name);
            else if (r.Context)
                return false;
            --LiveCount();
            return true;
        });
    released.erase(done, released.end());
}

int LiveGlNames() {
    return LiveCount();
}
