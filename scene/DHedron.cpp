// TDHedron: the GLUT solid dodecahedron about the origin.
#include "scene/DHedron.h"

#include "scene/GlutSolidMeshes.h"
#include "scene/ObjectTypes.h"

TDHedron::TDHedron() {
    Data.ObjectType = TypeDodecahedron;
}

void TDHedron::DrawGeometry() {
    DrawGlutMesh(GlutDodecahedronMesh());
}

TGeometryBounds TDHedron::ShapeBounds() const {
    static const TGeometryBounds box = GlutMeshBounds(GlutDodecahedronMesh());
    return box;
}

bool TDHedron::HullPoints(TShapePoints& points) const {
    static const TShapePoints hull = GlutMeshPoints(GlutDodecahedronMesh());
    points.insert(points.end(), hull.begin(), hull.end());
    return true;
}
