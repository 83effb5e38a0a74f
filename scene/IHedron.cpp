// TIHedron: the GLUT solid icosahedron about the origin.
#include "scene/IHedron.h"

#include "scene/GlutSolidMeshes.h"
#include "scene/ObjectTypes.h"

TIHedron::TIHedron() {
    Data.ObjectType = TypeIcosahedron;
}

void TIHedron::DrawGeometry() {
    DrawGlutMesh(GlutIcosahedronMesh());
}

TGeometryBounds TIHedron::ShapeBounds() const {
    static const TGeometryBounds box = GlutMeshBounds(GlutIcosahedronMesh());
    return box;
}

bool TIHedron::HullPoints(TShapePoints& points) const {
    static const TShapePoints hull = GlutMeshPoints(GlutIcosahedronMesh());
    points.insert(points.end(), hull.begin(), hull.end());
    return true;
}
