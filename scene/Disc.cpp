// TDisk: a flat, possibly partial disc in the z = 0 plane, and its 24-byte extension.
#include "scene/Disc.h"

#include "scene/GluPoints.h"
#include "scene/MeshLimits.h"
#include "scene/ObjectTypes.h"
#include "scene/RecordBytes.h"

#include <GL/glu.h>

#include <cmath>

namespace {
// Six 4-byte fields whose last one starts at 20, so 20 + 4 = 24 fills ExtensionSize.
enum TDiscOffset : int {
    OffOuterRadius = 0,
    OffInnerRadius = 4,
    OffSlices = 8,
    OffLoops = 12,
    OffStartAngle = 16,
    OffSweepAngle = 20,
};
} // namespace

TDisk::TDisk() {
    Data.ObjectType = TypeDisc;
    PlaceAtHome(8, 8, 0);
}

TRecordBytes TDisk::Extension() const {
    TRecordBytes ext(ExtensionSize);
    ext.PutSingle(OffOuterRadius, OuterRadius);
    ext.PutSingle(OffInnerRadius, InnerRadius);
    ext.PutInt32(OffSlices, Slices);
    ext.PutInt32(OffLoops, Loops);
    ext.PutSingle(OffStartAngle, StartAngle);
    ext.PutSingle(OffSweepAngle, SweepAngle);
    return ext;
}

void TDisk::LoadFromStream(std::istream& in) {
    // The base fields come first in the stream, and the extension bytes follow them.
    TBaseObject::LoadFromStream(in);
    TRecordBytes ext(ExtensionSize);
    ext.ReadFrom(in);
    ext.Get(OffOuterRadius, OuterRadius);
    ext.Get(OffInnerRadius, InnerRadius);
    ext.Get(OffSlices, Slices);
    ext.Get(OffLoops, Loops);
    ext.Get(OffStartAngle, StartAngle);
    ext.Get(OffSweepAngle, SweepAngle);
}

bool TDisk::Drawn() const {
    // Both counts must give at least one drawn division; otherwise GLU is never called.
    if (DrawnDivisions(Slices) < 1 || DrawnDivisions(Loops) < 1)
        return false;
    // All four of the floats must be finite.
    for (float v : {StartAngle, SweepAngle, OuterRadius, InnerRadius})
        if (!std::isfinite(v))
            return false;
    return true;
}

void TDisk::DrawGeometry() {
    if (!Drawn())
        return;
    const int32_t slices = DrawnDivisions(Slices), loops = DrawnDivisions(Loops);
    GLUquadric* quadric = gluNewQuadric();
    if (!quadric)
        return;
    // The angles go to GLU in degrees as they are stored, so a start of 0 and a sweep of 90 draw a
    // quarter disc.
    gluPartialDisk(quadric, InnerRadius, OuterRadius, slices, loops, StartAngle, SweepAngle);
    gluDeleteQuadric(quadric);
}

TGeometryBounds TDisk::ShapeBounds() const {
    // The box always spans the whole circle, even for a partial sweep: a sweep of 90 with radius
    // 0.5 still gives -0.5 to 0.5 in both x and y. It is flat, with z from 0 to 0.
    const float r = std::fmax(std::fabs(OuterRadius), std::fabs(InnerRadius));
    return BoundsBox(-r, r, -r, r, 0, 0);
}

// GLU draws nothing for fewer than two slices or radii out of order or negative, and draws
// a sweep beyond a whole turn as a whole turn.
bool TDisk::HullPoints(TShapePoints& points) const {
    if (!Drawn())
        return true;
    const int32_t slices = DrawnDivisions(Slices);
    // These cases give false and add no points, even though Drawn passed.
    if (slices < 2 || InnerRadius < 0 || InnerRadius > OuterRadius || std::fabs(SweepAngle) > 360)
        return false;
    // Both rims follow the same angles. With slices 4, a start of 0 and a sweep of 90, each rim
    // gets points at 0, 22.5, 45, 67.5 and 90 degrees. An inner radius of 0 adds slices + 1 copies
    // of the centre.
    AddGluRim(points, OuterRadius, 0, slices, StartAngle, SweepAngle);
    AddGluRim(points, InnerRadius, 0, slices, StartAngle, SweepAngle);
    return true;
}
