// TOHedron: the GLUT solid octahedron about the origin.
#include "scene/OHedron.h"

#include "scene/GlutSolidMeshes.h"
#include "scene/ObjectTypes.h"

TOHedron::TOHedron() {
    Data.ObjectType = TypeOctahedron;
}

void TOHedron::DrawGeometry() {
    DrawGlutMesh(GlutOctahedronMesh());
}

TGeometryBounds TOHedron::ShapeBounds() const {
    static const TGeometryBounds box = GlutMeshBounds(GlutOctahedronMesh());
    return box;
}

bool TOHedron::HullPoints(TShapePoints& points) const {
    static const TShapePoints hull = GlutMeshPoints(GlutOctahedronMesh());
    points.insert(points.end(), hull.begin(), hull.end());
    return true;
}
