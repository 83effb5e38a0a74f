// TTorus: a torus in the XY plane about the origin, and its 16-byte extension.
#include "scene/Torus.h"

#include "scene/MeshLimits.h"

#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {
enum TTorusOffset : int { OffRings = 0, OffSides = 4, OffMinorRadius = 8, OffMajorRadius = 12 };
}

TTorus::TTorus() {
    Data.ObjectType = TypeTorus;
    PlaceAtHome(8, 8, 0);
}

TRecordBytes TTorus::Extension() const {
    TRecordBytes ext(ExtensionSize);
    ext.PutInt32(OffRings, Rings);
    ext.PutInt32(OffSides, Sides);
    ext.PutSingle(OffMinorRadius, MinorRadius);
    ext.PutSingle(OffMajorRadius, MajorRadius);
    return ext;
}

void TTorus::LoadFromStream(std::istream& in) {
    TBaseObject::LoadFromStream(in);
    TRecordBytes ext(ExtensionSize);
    ext.ReadFrom(in);
    ext.Get(OffRings, Rings);
    ext.Get(OffSides, Sides);
    ext.Get(OffMinorRadius, MinorRadius);
    ext.Get(OffMajorRadius, MajorRadius);
}

// Single precision throughout; the angles grow by repeated addition.
void TTorus::DrawGeometry() {
    const int32_t rings = DrawnDivisions(Rings), sides = DrawnDivisions(Sides);
    if (rings < 1 || sides < 1 || !std::isfinite(MinorRadius) || !std::isfinite(MajorRadius))
        return;
    const float twoPi = 2 * std::numbers::pi_v<float>;
    const float ringDelta = twoPi / float(rings);
    const float sideDelta = twoPi / float(sides);
    float theta = 0, cosTheta = 1, sinTheta = 0;
    for (int i = 0; i < rings; ++i) {
        const float theta1 = theta + ringDelta;
        const float cosTheta1 = std::cos(theta1);
        const float sinTheta1 = std::sin(theta1);
        glBegin(GL_QUAD_STRIP);
        float phi = 0;
        for (int j = 0; j <= sides; ++j) {
            phi += sideDelta;
            const float cosPhi = std::cos(phi);
            const float sinPhi = std::sin(phi);
            const float dist = MinorRadius * cosPhi + MajorRadius;
            glNormal3f(cosTheta1 * cosPhi, -sinTheta1 * cosPhi, sinPhi);
            glVertex3f(cosTheta1 * dist, -sinTheta1 * dist, MinorRadius * sinPhi);
            glNormal3f(cosTheta * cosPhi, -sinTheta * cosPhi, sinPhi);
            glVertex3f(cosTheta * dist, -sinTheta * dist, MinorRadius * sinPhi);
        }
        glEnd();
        theta = theta1;
        cosTheta = cosTheta1;
        sinTheta = sinTheta1;
    }
}

TGeometryBounds TTorus::ShapeBounds() const {
    const float minor = std::fabs(MinorRadius), r = std::fabs(MajorRadius) + minor;
    return BoundsBox(-r, r, -r, r, -minor, minor);
}
