// TCylinderBase: the fields that cones and cylinders share, drawn through GLU quadrics.
#include "scene/CylinderBase.h"

#include "scene/GluPoints.h"
#include "scene/MeshLimits.h"
#include "scene/RecordBytes.h"

#include <GL/glu.h>

#include <cmath>

namespace {
// The ring count of a disc, at most the limit (a flat shape's is infinite), or 0 when foreign
// values make it no count at all.
int32_t DiscLoops(int32_t stacks, float height, float radius) {
    // Stacks per unit of height times the radius, rounded to the nearest whole number. For
    // example, 16 stacks, height 1 and radius 0.5 give 8 rings, while radius 0.03 gives 0.48,
    // which rounds to 0 and draws no disc. A height of 0 gives an infinite count, which is capped
    // below, and 0 / 0 gives NaN.
    const double loops = std::nearbyint(double(stacks) / double(height) * double(radius));
    // A negative radius or height gives a count below 1, and NaN counts as no count, so in both
    // cases no disc is drawn.
    if (std::isnan(loops) || loops < 1)
        return 0;
    // The cap is applied while the value is still a double, so a huge or infinite count never
    // overflows the int32 conversion.
    return loops > MaxMeshDivisions ? MaxMeshDivisions : int32_t(loops);
}
} // namespace

void TCylinderBase::PutSharedFields(TRecordBytes& ext) const {
    // Four fields of 4 bytes each at offsets 0, 4, 8 and 12 fill the 16 bytes of SharedFieldsSize.
    ext.PutSingle(0, BottomRadius);
    ext.PutSingle(4, CylinderHeight);
    ext.PutInt32(8, Slices);
    ext.PutInt32(12, Stacks);
}

void TCylinderBase::GetSharedFields(const TRecordBytes& ext) {
    ext.Get(0, BottomRadius);
    ext.Get(4, CylinderHeight);
    ext.Get(8, Slices);
    ext.Get(12, Stacks);
}

bool TCylinderBase::SideDrawn(float topRadius) const {
    // The side needs at least one drawn division around and along it, and every dimension finite;
    // otherwise gluCylinder is not called.
    return DrawnDivisions(Slices) >= 1 && DrawnDivisions(Stacks) >= 1 &&
           std::isfinite(CylinderHeight) && std::isfinite(BottomRadius) && std::isfinite(topRadius);
}

void TCylinderBase::DrawSide(GLUquadric* quadric, float topRadius) const {
    if (SideDrawn(topRadius))
        gluCylinder(quadric, BottomRadius, topRadius, CylinderHeight, DrawnDivisions(Slices),
                    DrawnDivisions(Stacks));
}

bool TCylinderBase::DiscDrawn(float radius) const {
    return DrawnDivisions(Slices) >= 1 && DiscLoops(Stacks, CylinderHeight, radius) >= 1;
}

void TCylinderBase::DrawDisc(GLUquadric* quadric, float radius) const {
    if (DiscDrawn(radius))
        gluDisk(quadric, 0, radius, DrawnDivisions(Slices),
                DiscLoops(Stacks, CylinderHeight, radius));
}

// GLU draws nothing for fewer than two slices or a negative radius or height.
bool TCylinderBase::SideHull(float topRadius, TShapePoints& points) const {
    // A side that is not drawn adds no points and still succeeds.
    if (!SideDrawn(topRadius))
        return true;
    const int32_t slices = DrawnDivisions(Slices);
    // These cases pass SideDrawn, yet they give false and add no points.
    if (slices < 2 || BottomRadius < 0 || topRadius < 0 || CylinderHeight < 0)
        return false;
    // Two rims of slices + 1 points each, the bottom one at z = 0 and the top one at the height;
    // the first and last points of each rim coincide.
    AddGluRim(points, BottomRadius, 0, slices);
    AddGluRim(points, topRadius, CylinderHeight, slices);
    return true;
}

bool TCylinderBase::DiscHull(float radius, float z, TShapePoints& points) const {
    if (!DiscDrawn(radius))
        return true;
    const int32_t slices = DrawnDivisions(Slices);
    if (slices < 2 || radius < 0)
        return false;
    // The centre is included because gluDisk is drawn here with an inner radius of 0.
    points.push_back({0, 0, z});
    AddGluRim(points, radius, z, slices);
    return true;
}

TGeometryBounds TCylinderBase::SpanBounds(float radius) const {
    const float r = std::fabs(radius);
    // The min and max with 0 keep the box ordered for a negative height, so a height of -2 gives z
    // from -2 to 0.
    return BoundsBox(-r, r, -r, r, std::fmin(0.0f, CylinderHeight),
                     std::fmax(0.0f, CylinderHeight));
}
