// TIHedron: the GLUT solid icosahedron about the origin.
#pragma once

#include "scene/BaseObject.h"

class TIHedron : public TBaseObject {
public:
    TIHedron();
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;
};
