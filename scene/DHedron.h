// TDHedron: the GLUT solid dodecahedron about the origin.
#pragma once

#include "scene/BaseObject.h"

class TDHedron : public TBaseObject {
public:
    TDHedron();
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;
};
