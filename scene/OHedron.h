// TOHedron: the GLUT solid octahedron about the origin.
#pragma once

#include "scene/BaseObject.h"

class TOHedron : public TBaseObject {
public:
    TOHedron();
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;
};
