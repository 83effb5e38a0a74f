// TPyramid: the GLUT solid tetrahedron about the origin.
#pragma once

#include "scene/BaseObject.h"

class TPyramid : public TBaseObject {
public:
    TPyramid();
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;
};
