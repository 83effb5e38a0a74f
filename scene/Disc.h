// TDisk: a flat, possibly partial disc in the z = 0 plane, and its 24-byte extension.
#pragma once

#include "scene/BaseObject.h"

#include <cstdint>

class TDisk : public TBaseObject {
public:
    static constexpr int ExtensionSize = 24;

    TDisk();
    TRecordBytes Extension() const override;
    void LoadFromStream(std::istream& in) override;
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;

    float StartAngle = 0.0f;   // degrees, GLU's convention
    float SweepAngle = 360.0f; // degrees
    float OuterRadius = 0.5f;
    float InnerRadius = 0.0f;
    int32_t Slices = 32;
    int32_t Loops = 16;

private:
    // False where a count or angle leaves nothing to draw, or a number is not finite.
    bool Drawn() const;
};
