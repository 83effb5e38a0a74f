// TCylinderBase: the fields that cones and cylinders share, drawn through GLU quadrics.
#pragma once

#include "scene/BaseObject.h"

#include <cstdint>

class TRecordBytes;
struct GLUquadric;

class TCylinderBase : public TBaseObject {
public:
    int32_t Slices = 16;
    int32_t Stacks = 16;
    float CylinderHeight = 1.0f;
    float BottomRadius = 0.5f;

protected:
    TCylinderBase() = default;

    // The shared fields lead the extension: BottomRadius, CylinderHeight, Slices, Stacks.
    static constexpr int SharedFieldsSize = 16;
    void PutSharedFields(TRecordBytes& ext) const;
    void GetSharedFields(const TRecordBytes& ext);

    // The box around radius about the z axis from z = 0 to z = CylinderHeight.
    TGeometryBounds SpanBounds(float radius) const;
    // Side surface from BottomRadius at z = 0 to topRadius at z = CylinderHeight.
    void DrawSide(GLUquadric* quadric, float topRadius) const;
    // A disc of the radius in the current z = 0 plane, with Stacks / CylinderHeight x radius
    // rings (nearest, ties to even); nothing when that count is not a usable number.
    void DrawDisc(GLUquadric* quadric, float radius) const;
    // The hull points of the side and of a disc at height z, as HullPoints gives them.
    bool SideHull(float topRadius, TShapePoints& points) const;
    bool DiscHull(float radius, float z, TShapePoints& points) const;

private:
    bool SideDrawn(float topRadius) const;
    bool DiscDrawn(float radius) const;
};
