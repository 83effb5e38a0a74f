// TGlName: GL names tied to their context, and the queue of released ones.
#include "cg/GlName.h"

#include "cg/GlContextId.h"

#include <algorithm>
#include <vector>

namespace {
struct TReleased {
    TGlNameKind Kind;
    GLuint Name;
    std::weak_ptr<const void> Context;
};

bool Same(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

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
    const auto current = CurrentGlContext();
    return !current.expired() && Same(Context, current) ? Name : 0;
}

GLuint TGlName::Make() {
    Release();
    const auto current = CurrentGlContext();
    if (current.expired())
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
    if (!Context.expired())
        ReleasedNames().push_back({Kind, Name, Context});
    else
        --LiveCount(); // deleted with its context
    Name = 0;
    Context.reset();
}

void DeleteReleasedGlNames() {
    const auto current = CurrentGlContext();
    if (current.expired())
        return;
    auto& released = ReleasedNames();
    const auto done =
        std::remove_if(released.begin(), released.end(), [current](const TReleased& r) {
            if (Same(r.Context, current))
                DeleteName(r.Kind, r.Name);
            else if (!r.Context.expired())
                return false;
            --LiveCount();
            return true;
        });
    released.erase(done, released.end());
}

int LiveGlNames() {
    return LiveCount();
}
