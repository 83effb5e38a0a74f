// TTorus: a torus in the XY plane about the origin, and its 16-byte extension.
#include "scene/Torus.h"

#include "scene/MeshLimits.h"

#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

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

namespace {
// The cosine and sine of count + 1 angles, the first 0 and each next one step further: in
// single precision, the angles growing by repeated addition, as the torus has always been
// drawn.
struct TAngleSteps {
    std::vector<float> Cos, Sin;
};

TAngleSteps AngleSteps(int32_t count, float step) {
    TAngleSteps steps{{1}, {0}};
    float angle = 0;
    for (int32_t i = 0; i < count; ++i) {
        angle += step;
        steps.Cos.push_back(std::cos(angle));
        steps.Sin.push_back(std::sin(angle));
    }
    return steps;
}
} // namespace

// Ring i runs from angle i to i + 1 of the rings' steps; each strip goes round the tube
// over the sides' steps 1 .. sides + 1.
struct TTorus::TSteps {
    int32_t Rings = 0, Sides = 0;
    TAngleSteps Ring, Side;
};

std::optional<TTorus::TSteps> TTorus::DrawnSteps() const {
    const int32_t rings = DrawnDivisions(Rings), sides = DrawnDivisions(Sides);
    if (rings < 1 || sides < 1 || !std::isfinite(MinorRadius) || !std::isfinite(MajorRadius))
        return std::nullopt;
    const float twoPi = 2 * std::numbers::pi_v<float>;
    return TSteps{rings, sides, AngleSteps(rings, twoPi / float(rings)),
                  AngleSteps(sides + 1, twoPi / float(sides))};
}

TShapePoint TTorus::Point(float cosTheta, float sinTheta, float cosPhi, float sinPhi) const {
    const float dist = MinorRadius * cosPhi + MajorRadius;
    return {cosTheta * dist, -sinTheta * dist, MinorRadius * sinPhi};
}

void TTorus::DrawGeometry() {
    const std::optional<TSteps> steps = DrawnSteps();
    if (!steps)
        return;
    const TAngleSteps &ring = steps->Ring, &side = steps->Side;
    for (int i = 0; i < steps->Rings; ++i) {
        glBegin(GL_QUAD_STRIP);
        for (int j = 1; j <= steps->Sides + 1; ++j) {
            for (int edge : {i + 1, i}) {
                const float cosTheta = ring.Cos[size_t(edge)], sinTheta = ring.Sin[size_t(edge)];
                const float cosPhi = side.Cos[size_t(j)], sinPhi = side.Sin[size_t(j)];
                glNormal3f(cosTheta * cosPhi, -sinTheta * cosPhi, sinPhi);
                const TShapePoint p = Point(cosTheta, sinTheta, cosPhi, sinPhi);
                glVertex3f(p[0], p[1], p[2]);
            }
        }
        glEnd();
    }
}

bool TTorus::HullPoints(TShapePoints& points) const {
    if (const std::optional<TSteps> steps = DrawnSteps())
        for (int i = 0; i <= steps->Rings; ++i)
            for (int j = 1; j <= steps->Sides + 1; ++j)
                points.push_back(Point(steps->Ring.Cos[size_t(i)], steps->Ring.Sin[size_t(i)],
                                       steps->Side.Cos[size_t(j)], steps->Side.Sin[size_t(j)]));
    return true;
}

TGeometryBounds TTorus::ShapeBounds() const {
    const float minor = std::fabs(MinorRadius), r = std::fabs(MajorRadius) + minor;
    return BoundsBox(-r, r, -r, r, -minor, minor);
}
