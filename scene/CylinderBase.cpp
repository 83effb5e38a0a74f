// TCylinderBase: the fields that cones and cylinders share, drawn through GLU quadrics.
#include "scene/CylinderBase.h"

#include "scene/MeshLimits.h"
#include "scene/RecordBytes.h"

#include <GL/glu.h>

#include <cmath>

namespace {
// The ring count of a disc, or 0 when a zero or foreign height makes it meaningless.
int DiscLoops(int32_t stacks, float height, float radius) {
    const double loops = std::nearbyint(double(stacks) / double(height) * double(radius));
    if (!std::isfinite(loops) || loops < 1 || loops > MaxMeshDivisions)
        return 0;
    return int(loops);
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
    if (!UsableDivisions(Slices) || !UsableDivisions(Stacks) || !std::isfinite(CylinderHeight) ||
        !std::isfinite(BottomRadius) || !std::isfinite(topRadius))
        return;
    gluCylinder(quadric, BottomRadius, topRadius, CylinderHeight, Slices, Stacks);
}

void TCylinderBase::DrawDisc(GLUquadric* quadric, float radius) const {
    const int loops = DiscLoops(Stacks, CylinderHeight, radius);
    if (!UsableDivisions(Slices) || loops < 1)
        return;
    gluDisk(quadric, 0, radius, Slices, loops);
}
