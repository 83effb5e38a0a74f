// TGeometryCache: an object's geometry compiled into display lists of the current GL
// context and replayed, instead of computed again every frame, with the box that holds it.
#pragma once

#include "cg/GlName.h"
#include "scene/GeometryBounds.h"

#include <cstdint>
#include <vector>

class TBaseObject;

// Display lists compiled by every cache since the program started (bodies and outlines).
int GeometryCompilations();

// While one lives, the caches on this thread draw directly, compiling and measuring nothing:
// for a host that draws each object once (a thumbnail), where compiling a list and measuring
// its box through feedback cost far more than the replay saves.
class TDirectGeometry {
public:
    TDirectGeometry();
    ~TDirectGeometry();
    TDirectGeometry(const TDirectGeometry&) = delete;
    TDirectGeometry& operator=(const TDirectGeometry&) = delete;
};

class TGeometryCache {
public:
    // Replays the object's geometry, compiling it first when there is no list in the
    // current context, when the object is Changed (cleared here) or when its ShapeKey
    // differs from the one compiled; measures the box of a new shape along with it.
    // Without a current context, in selection or feedback mode, and while a TDirectGeometry
    // lives, it draws directly:
    // Mesa's selection mode crashes replaying some lists (a fan after two quad strips).
    // Like DrawGeometry, it leaves the matrix as the primitive leaves it.
    void Draw(TBaseObject& object);
    // The geometry as the line polygon mode outlines it, with each edge drawn once, from
    // a list of its own kept like the first (see GeometryOutline.h). Where the outline
    // cannot be captured, or not replayed, it is Draw under the caller's polygon mode.
    void DrawOutline(TBaseObject& object);

    // The box measured for the object's current shape; not Known before a Draw of it.
    TGeometryBounds Bounds(const TBaseObject& object) const;

private:
    // Releases both lists when the object is Changed, and clears Changed.
    void ForgetChanged(TBaseObject& object);
    void MeasureNewShape(TBaseObject& object, const std::vector<uint8_t>& shape);

    TGlName List{TGlNameKind::List};
    std::vector<uint8_t> ListShape;
    TGlName Outline{TGlNameKind::List};
    std::vector<uint8_t> OutlineShape;
    bool OutlineCaptured = false; // for OutlineShape: false when it could not be
    TGeometryBounds Box;
    std::vector<uint8_t> BoxShape;
};
