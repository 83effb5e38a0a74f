// TPyramid: the GLUT solid tetrahedron about the origin.
#include "scene/Pyramid.h"

#include "scene/GlutSolidMeshes.h"
#include "scene/ObjectTypes.h"

TPyramid::TPyramid() {
    Data.ObjectType = TypePyramid;
    PlaceAtHome(16, 16, 0);
}

void TPyramid::DrawGeometry() {
    DrawGlutMesh(GlutTetrahedronMesh());
}

TGeometryBounds TPyramid::ShapeBounds() const {
    static const TGeometryBounds box = GlutMeshBounds(GlutTetrahedronMesh());
    return box;
}

bool TPyramid::HullPoints(TShapePoints& points) const {
    static const TShapePoints hull = GlutMeshPoints(GlutTetrahedronMesh());
    points.insert(points.end(), hull.begin(), hull.end());
    return true;
}
