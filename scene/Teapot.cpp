// TTeapot: the GLUT solid teapot of size 1, standing upright after its 90 degree turn about X.
#include "scene/Teapot.h"

#include "scene/GlutSolidMeshes.h"
#include "scene/ObjectTypes.h"

TTeapot::TTeapot() {
    Data.ObjectType = TypeTeapot;
    PlaceAtHome(16, 16, 12);
    Data.Rotation = MakeVec4(90, 0, 0);
}

void TTeapot::DrawGeometry() {
    DrawGlutMesh(GlutTeapotMesh());
}

TGeometryBounds TTeapot::ShapeBounds() const {
    static const TGeometryBounds box = GlutMeshBounds(GlutTeapotMesh());
    return box;
}

bool TTeapot::HullPoints(TShapePoints& points) const {
    static const TShapePoints hull = GlutMeshPoints(GlutTeapotMesh());
    points.insert(points.end(), hull.begin(), hull.end());
    return true;
}
