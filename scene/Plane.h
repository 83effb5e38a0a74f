// TPlane: one quad in the z = 0 plane with shifted texture edges, and its 24-byte extension.
#pragma once

#include "scene/BaseObject.h"

#include <array>
#include <cstdint>

class TPlane : public TBaseObject {
public:
    static constexpr int ExtensionSize = 24;

    TPlane();
    TRecordBytes Extension() const override;
    void LoadFromStream(std::istream& in) override;
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;

    float TexOffsetS = 0.0f;
    float TexOffsetT = 0.0f;
    float PlaneWidth = 1.0f;
    float PlaneHeight = 1.0f;
    int32_t TexRepeatS = 1;
    int32_t TexRepeatT = 1;

private:
    // False where a size or texture edge is not finite: nothing is drawn then.
    bool Drawn() const;
    // The quad's corners, in the plane z = 0.
    std::array<TShapePoint, 4> Corners() const;
};
