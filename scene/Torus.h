// TTorus: a torus in the XY plane about the origin, and its 16-byte extension.
#pragma once

#include "scene/BaseObject.h"

#include <cstdint>
#include <optional>

class TTorus : public TBaseObject {
public:
    static constexpr int ExtensionSize = 16;

    TTorus();
    TRecordBytes Extension() const override;
    void LoadFromStream(std::istream& in) override;
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;

    int32_t Rings = 25;
    int32_t Sides = 15;
    float MinorRadius = 0.2f;
    float MajorRadius = 0.5f;

private:
    struct TSteps;
    // The angles drawn at; nothing when the shape draws nothing.
    std::optional<TSteps> DrawnSteps() const;
    // The surface point at the ring angle theta and the tube angle phi.
    TShapePoint Point(float cosTheta, float sinTheta, float cosPhi, float sinPhi) const;
};
