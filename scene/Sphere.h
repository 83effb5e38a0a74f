// TSphere: a latitude-longitude sphere with optional caps, and its 36-byte extension.
#pragma once

#include "scene/BaseObject.h"

#include <cstdint>

class TSphere : public TBaseObject {
public:
    static constexpr int ExtensionSize = 36;

    TSphere();
    TRecordBytes Extension() const override;
    void LoadFromStream(std::istream& in) override;
    // Winds front faces clockwise while drawing and leaves the matrix scaled by Radius.
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;

    float Radius = 0.5f;
    int32_t Slices = 16;
    int32_t Stacks = 16;
    int8_t TopAngle = 90;     // degrees
    int8_t BottomAngle = -90; // degrees
    int16_t StartAngle = 0;   // degrees
    int16_t StopAngle = 360;  // degrees
    uint8_t TopCapKind = 0;   // 0 no cap, 1 fan to the centre, 2 flat disc
    uint8_t BottomCapKind = 0;

private:
    struct TAngles;
    TAngles DrawnAngles() const;
    // A cap is drawn where the body stops short of its pole and the cap's kind is one of
    // the two shapes (1 a fan to the centre, 2 a flat disc).
    bool HasTopCap() const;
    bool HasBottomCap() const;
    void DrawTopCap(const TAngles& a) const;
    void DrawBody(const TAngles& a) const;
    void DrawBottomCap(const TAngles& a) const;
    void DrawCap(uint8_t kind, long double angle, long double firstTheta, long double thetaStep,
                 int32_t slices, float up) const;
};
