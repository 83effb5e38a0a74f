// TCylinder: a cylinder along +z with bottom and top discs, and its 21-byte extension.
#pragma once

#include "scene/CylinderBase.h"

class TCylinder : public TCylinderBase {
public:
    static constexpr int ExtensionSize = 21;
    static constexpr uint8_t SideSection = 1;
    static constexpr uint8_t BottomSection = 2;
    static constexpr uint8_t TopSection = 4;

    TCylinder();
    TRecordBytes Extension() const override;
    void LoadFromStream(std::istream& in) override;
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;

    uint8_t Sections = SideSection | BottomSection | TopSection;
    float TopRadius = 0.5f;
};
