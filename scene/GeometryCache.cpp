// TGeometryCache: the display lists of an object's geometry, compiled when stale.
#include "scene/GeometryCache.h"

#include "scene/BaseObject.h"
#include "scene/GeometryOutline.h"

namespace {
int CompileCount = 0;
thread_local int DirectDrawers = 0;

// Selection and feedback passes draw directly: Mesa cannot replay some lists there, and
// capturing would end the caller's pass. So does all drawing while a TDirectGeometry lives.
bool Caching() {
    if (DirectDrawers > 0)
        return false;
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    return renderMode == GL_RENDER;
}
} // namespace

int GeometryCompilations() {
    return CompileCount;
}

TDirectGeometry::TDirectGeometry() {
    ++DirectDrawers;
}

TDirectGeometry::~TDirectGeometry() {
    --DirectDrawers;
}

void TGeometryCache::ForgetChanged(TBaseObject& object) {
    if (object.Changed) {
        List.Release();
        Outline.Release();
        OutlineShape.clear();
        object.Changed = false;
    }
}

void TGeometryCache::Draw(TBaseObject& object) {
    if (!Caching()) {
        object.DrawGeometry();
        return;
    }
    ForgetChanged(object);
    GLuint name = List.Current();
    std::vector<uint8_t> shape = object.ShapeKey();
    if (name == 0 || shape != ListShape) {
        name = List.Make();
        if (name == 0) {
            object.DrawGeometry();
            return;
        }
        glNewList(name, GL_COMPILE);
        ++CompileCount;
        object.DrawGeometry();
        glEndList();
        ListShape = std::move(shape);
    }
    glCallList(name);
}

void TGeometryCache::DrawOutline(TBaseObject& object) {
    if (!Caching()) {
        object.DrawGeometry();
        return;
    }
    ForgetChanged(object);
    GLuint name = Outline.Current();
    std::vector<uint8_t> shape = object.ShapeKey();
    if (shape != OutlineShape || (name == 0 && OutlineCaptured)) {
        // A shape that could not be captured is not tried again every frame.
        TGeometryOutline outline;
        OutlineCaptured = CaptureOutline(object, outline);
        name = OutlineCaptured ? Outline.Make() : 0;
        if (name != 0) {
            glNewList(name, GL_COMPILE);
            ++CompileCount;
            EmitOutline(outline);
            glEndList();
        } else {
            Outline.Release();
        }
        OutlineShape = std::move(shape);
    }
    if (name == 0) {
        Draw(object);
        return;
    }
    glCallList(name);
}
