// TTeapot: the GLUT solid teapot of size 1, standing upright after its 90 degree turn about X.
#pragma once

#include "scene/BaseObject.h"

class TTeapot : public TBaseObject {
public:
    TTeapot();
    void DrawGeometry() override;
    TGeometryBounds ShapeBounds() const override;
    bool HullPoints(TShapePoints& points) const override;
};
