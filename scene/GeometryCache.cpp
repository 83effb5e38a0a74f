// TGeometryCache: the display list of an object's geometry, compiled when stale.
#include "scene/GeometryCache.h"

#include "scene/BaseObject.h"

void TGeometryCache::Draw(TBaseObject& object) {
    // Selection and feedback passes draw directly: Mesa cannot replay some lists there,
    // and measuring would end the caller's pass.
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_RENDER) {
        object.DrawGeometry();
        return;
    }
    // The box belongs to the shape, which Changed alone (a new size) does not alter.
    if (object.Changed) {
        List.Release();
        object.Changed = false;
    }
    GLuint name = List.Current();
    std::vector<uint8_t> shape = object.ShapeKey();
    if (name == 0 || shape != ListShape) {
        name = List.Make();
        if (name == 0) {
            object.DrawGeometry();
            return;
        }
        if (shape != BoxShape) {
            Box = MeasureGeometry(object);
            BoxShape = shape;
        }
        glNewList(name, GL_COMPILE);
        object.DrawGeometry();
        glEndList();
        ListShape = std::move(shape);
    }
    glCallList(name);
}

TGeometryBounds TGeometryCache::Bounds(const TBaseObject& object) const {
    if (!Box.Known || object.ShapeKey() != BoxShape)
        return {};
    return Box;
}
