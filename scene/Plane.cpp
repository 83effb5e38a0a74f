// TPlane: one quad in the z = 0 plane with shifted texture edges, and its 24-byte extension.
#include "scene/Plane.h"

#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {
// Byte offsets inside the 24-byte extension that follows the base record: the sizes and texture
// offsets are Singles, the repeat counts Int32s, each 4 bytes little-endian.
enum TPlaneOffset : int {
    OffPlaneWidth = 0,
    OffPlaneHeight = 4,
    OffTexRepeatS = 8,
    OffTexOffsetS = 12,
    OffTexRepeatT = 16,
    OffTexOffsetT = 20,
};
} // namespace

TPlane::TPlane() {
    Data.ObjectType = TypePlane;
}

// Each offset here must agree with the one LoadFromStream reads, or a saved plane comes back with
// its fields swapped.
TRecordBytes TPlane::Extension() const {
    TRecordBytes ext(ExtensionSize);
    ext.PutSingle(OffPlaneWidth, PlaneWidth);
    ext.PutSingle(OffPlaneHeight, PlaneHeight);
    ext.PutInt32(OffTexRepeatS, TexRepeatS);
    ext.PutSingle(OffTexOffsetS, TexOffsetS);
    ext.PutInt32(OffTexRepeatT, TexRepeatT);
    ext.PutSingle(OffTexOffsetT, TexOffsetT);
    return ext;
}

// The base record comes first, then exactly ExtensionSize bytes; if the stream ends early, each
// field the short extension does not fully hold keeps its present value, and the caller sees the
// failure on the stream.
void TPlane::LoadFromStream(std::istream& in) {
    TBaseObject::LoadFromStream(in);
    TRecordBytes ext(ExtensionSize);
    ext.ReadFrom(in);
    ext.Get(OffPlaneWidth, PlaneWidth);
    ext.Get(OffPlaneHeight, PlaneHeight);
    ext.Get(OffTexRepeatS, TexRepeatS);
    ext.Get(OffTexOffsetS, TexOffsetS);
    ext.Get(OffTexRepeatT, TexRepeatT);
    ext.Get(OffTexOffsetT, TexOffsetT);
}

// Repeat counts are Int32 and always finite, so the two sums test the offsets: a NaN or infinite
// offset returns false.
bool TPlane::Drawn() const {
    for (float v :
         {PlaneWidth, PlaneHeight, float(TexRepeatS) + TexOffsetS, float(TexRepeatT) + TexOffsetT})
        if (!std::isfinite(v))
            return false;
    return true;
}

// In the order the quad is drawn in.
std::array<TShapePoint, 4> TPlane::Corners() const {
    const float w = PlaneWidth / 2, h = PlaneHeight / 2;
    return {{{w, h, 0}, {-w, h, 0}, {-w, -h, 0}, {w, -h, 0}}};
}

// The offsets move only the far edges of the texture: s runs from 0 to TexRepeatS +
// TexOffsetS, t from 0 to TexRepeatT + TexOffsetT.
void TPlane::DrawGeometry() {
    if (!Drawn())
        return;
    // Example: TexRepeatS 2 with TexOffsetS 0.5 gives s running from 0 to 2.5, so the texture
    // repeats two and a half times across the width.
    const float s = float(TexRepeatS) + TexOffsetS;
    const float t = float(TexRepeatT) + TexOffsetT;
    // Entry k pairs with Corners()[k]: (w, h) takes (s, t) and (-w, -h) takes (0, 0).
    const float texture[4][2] = {{s, t}, {0, t}, {0, 0}, {s, 0}};
    const std::array<TShapePoint, 4> corners = Corners();
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    for (size_t k = 0; k < corners.size(); ++k) {
        glTexCoord2f(texture[k][0], texture[k][1]);
        glVertex3f(corners[k][0], corners[k][1], corners[k][2]);
    }
    glEnd();
}

TGeometryBounds TPlane::ShapeBounds() const {
    // fabs keeps the box ordered when a width or height is negative, which mirrors the quad over
    // the same extent.
    const float w = std::fabs(PlaneWidth / 2), h = std::fabs(PlaneHeight / 2);
    return BoundsBox(-w, w, -h, h, 0, 0);
}

bool TPlane::HullPoints(TShapePoints& points) const {
    if (Drawn()) {
        const std::array<TShapePoint, 4> corners = Corners();
        points.insert(points.end(), corners.begin(), corners.end());
    }
    return true;
}
