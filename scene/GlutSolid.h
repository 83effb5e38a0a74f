// TGlutSolid: a primitive drawn as one of the recorded GLUT solid meshes.
#pragma once

#include "scene/BaseObject.h"
#include "scene/GlutSolidMeshes.h"

template <const TGlutMesh& (*Mesh)()> class TGlutSolid : public TBaseObject {
public:
    void DrawGeometry() override { DrawGlutMesh(Mesh()); }
    // Both worked out once per mesh.
    TGeometryBounds ShapeBounds() const override {
        static const TGeometryBounds box = GlutMeshBounds(Mesh());
        return box;
    }
    bool HullPoints(TShapePoints& points) const override {
        static const TShapePoints hull = GlutMeshPoints(Mesh());
        points.insert(points.end(), hull.begin(), hull.end());
        return true;
    }
};
