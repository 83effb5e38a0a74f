// TCone: a cone along +z with its apex at z = CylinderHeight, and its 17-byte extension.
#pragma once

#include "scene/CylinderBase.h"

class TCone : public TCylinderBase {
public:
    static constexpr int ExtensionSize = 17;
    static constexpr uint8_t SideSection = 1;
    static constexpr uint8_t BottomSection = 2;

    TCone();
    TRecordBytes Extension() const override;
    void LoadFromStream(std::istream& in) override;
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;

    uint8_t Sections = SideSection | BottomSection;
};
