// TGeometryCache: an object's geometry compiled into a display list of the current GL
// context and replayed, instead of computed again every frame, with the box that holds it.
#pragma once

#include "cg/GlName.h"
#include "scene/GeometryBounds.h"

#include <cstdint>
#include <vector>

class TBaseObject;

class TGeometryCache {
public:
    // Replays the object's geometry, compiling it first when there is no list in the
    // current context, when the object is Changed (cleared here) or when its ShapeKey
    // differs from the one compiled; measures the box of a new shape along with it. The
    // wireframe modes replay the same list under their polygon mode. Without a current
    // context, and in selection or feedback mode, it draws directly: Mesa's selection mode
    // crashes replaying some lists (a fan after two quad strips). Like DrawGeometry, it
    // leaves the matrix as the primitive leaves it.
    void Draw(TBaseObject& object);

    // The box measured for the object's current shape; not Known before a Draw of it.
    TGeometryBounds Bounds(const TBaseObject& object) const;

private:
    TGlName List{TGlNameKind::List};
    std::vector<uint8_t> ListShape;
    TGeometryBounds Box;
    std::vector<uint8_t> BoxShape;
};
