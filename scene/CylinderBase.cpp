// TCylinderBase: the fields that cones and cylinders share, drawn through GLU quadrics.
#include "scene/CylinderBase.h"

#include "scene/MeshLimits.h"
#include "scene/RecordBytes.h"

#include <GL/glu.h>

#include <cmath>

namespace {
// The ring count of a disc, at most the limit (a flat shape's is infinite), or 0 when foreign
// values make it no count at all.
int32_t DiscLoops(int32_t stacks, float height, float radius) {
    const double loops = std::nearbyint(double(stacks) / double(height) * double(radius));
    if (std::isnan(loops) || loops < 1)
        return 0;
    return loops > MaxMeshDivisions ? MaxMeshDivisions : int32_t(loops);
}
} // namespace

void TCylinderBase::PutSharedFields(TRecordBytes& ext) const {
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

void TCylinderBase::DrawSide(GLUquadric* quadric, float topRadius) const {
    const int32_t slices = DrawnDivisions(Slices), stacks = DrawnDivisions(Stacks);
    if (slices < 1 || stacks < 1 || !std::isfinite(CylinderHeight) ||
        !std::isfinite(BottomRadius) || !std::isfinite(topRadius))
        return;
    gluCylinder(quadric, BottomRadius, topRadius, CylinderHeight, slices, stacks);
}

void TCylinderBase::DrawDisc(GLUquadric* quadric, float radius) const {
    const int32_t slices = DrawnDivisions(Slices);
    const int32_t loops = DiscLoops(Stacks, CylinderHeight, radius);
    if (slices < 1 || loops < 1)
        return;
    gluDisk(quadric, 0, radius, slices, loops);
}

TGeometryBounds TCylinderBase::SpanBounds(float radius) const {
    const float r = std::fabs(radius);
    return BoundsBox(-r, r, -r, r, std::fmin(0.0f, CylinderHeight),
                     std::fmax(0.0f, CylinderHeight));
}
