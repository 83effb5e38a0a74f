// TCube: the unit cube standing on z = 0, with tiled texture coordinates.
#pragma once

#include "scene/BaseObject.h"

class TCube : public TBaseObject {
public:
    TCube();
    // Leaves the matrix moved by (-0.5, -0.5, 0), so the handle box 0..1 fits the cube.
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;
};
