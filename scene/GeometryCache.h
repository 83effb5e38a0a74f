// TGeometryCache: an object's geometry compiled into display lists of the current GL
// context and replayed, instead of computed again every frame.
#pragma once

#include "cg/GlName.h"

#include <cstdint>
#include <vector>

class TBaseObject;

// Display lists compiled by every cache since the program started (bodies and outlines).
int GeometryCompilations();

// While one lives, the caches on this thread draw directly and compile nothing: for a host
// that draws each object once (a thumbnail), where compiling a list costs more than
// replaying it saves.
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
    // differs from the one compiled.
    // Without a current context, and in selection or feedback mode, it draws directly:
    // Mesa's selection mode crashes replaying some lists (a fan after two quad strips).
    // Like DrawGeometry, it leaves the matrix as the primitive leaves it.
    void Draw(TBaseObject& object);
    // The geometry as the line polygon mode outlines it, with each edge drawn once, from
    // a list of its own kept like the first (see GeometryOutline.h). Where the outline
    // cannot be captured, or not replayed, it is Draw under the caller's polygon mode.
    void DrawOutline(TBaseObject& object);

private:
    // Releases both lists when the object is Changed, and clears Changed.
    void ForgetChanged(TBaseObject& object);

    TGlName List{TGlNameKind::List};
    std::vector<uint8_t> ListShape;
    TGlName Outline{TGlNameKind::List};
    std::vector<uint8_t> OutlineShape;
    bool OutlineCaptured = false; // for OutlineShape: false when it could not be
};
