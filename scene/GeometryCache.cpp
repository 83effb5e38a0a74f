// TGeometryCache: display lists of an object's geometry, compiled when stale.
#include "scene/GeometryCache.h"

#include "scene/BaseObject.h"

void TGeometryCache::Draw(TBaseObject& object, TGeometryStyle style) {
    if (object.Changed) {
        Solid.Name.Release();
        Edges.Name.Release();
        BoxShape.clear();
        Box = {};
        object.Changed = false;
    }
    TList& list = ListFor(style);
    GLuint name = list.Name.Current();
    std::vector<uint8_t> shape = object.ShapeKey();
    if (name == 0 || shape != list.Shape) {
        name = list.Name.Make();
        if (name == 0) {
            object.DrawGeometry();
            return;
        }
        if (!Box.Known || shape != BoxShape) {
            Box = MeasureGeometry(object);
            BoxShape = shape;
        }
        glNewList(name, GL_COMPILE);
        object.DrawGeometry();
        glEndList();
        list.Shape = std::move(shape);
    }
    glCallList(name);
}

TGeometryBounds TGeometryCache::Bounds(const TBaseObject& object) const {
    if (object.Changed || !Box.Known || object.ShapeKey() != BoxShape)
        return {};
    return Box;
}
