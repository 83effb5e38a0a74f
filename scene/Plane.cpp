// TPlane: one quad in the z = 0 plane with shifted texture edges, and its 24-byte extension.
#include "scene/Plane.h"

#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/gl.h>

#include <cmath>

namespace {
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

// The offsets move only the far edges of the texture: s runs from 0 to TexRepeatS +
// TexOffsetS, t from 0 to TexRepeatT + TexOffsetT.
bool TPlane::Drawn() const {
    for (float v :
         {PlaneWidth, PlaneHeight, float(TexRepeatS) + TexOffsetS, float(TexRepeatT) + TexOffsetT})
        if (!std::isfinite(v))
            return false;
    return true;
}

void TPlane::DrawGeometry() {
    if (!Drawn())
        return;
    const float w = PlaneWidth / 2;
    const float h = PlaneHeight / 2;
    const float s = float(TexRepeatS) + TexOffsetS;
    const float t = float(TexRepeatT) + TexOffsetT;
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(s, t);
    glVertex3f(w, h, 0);
    glTexCoord2f(0, t);
    glVertex3f(-w, h, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-w, -h, 0);
    glTexCoord2f(s, 0);
    glVertex3f(w, -h, 0);
    glEnd();
}

TGeometryBounds TPlane::ShapeBounds() const {
    const float w = std::fabs(PlaneWidth / 2), h = std::fabs(PlaneHeight / 2);
    return BoundsBox(-w, w, -h, h, 0, 0);
}

bool TPlane::HullPoints(TShapePoints& points) const {
    if (Drawn()) {
        const float w = PlaneWidth / 2, h = PlaneHeight / 2;
        points.insert(points.end(), {{w, h, 0}, {-w, h, 0}, {-w, -h, 0}, {w, -h, 0}});
    }
    return true;
}
