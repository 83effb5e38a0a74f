// TCube: the unit cube standing on z = 0, with tiled texture coordinates.
#include "scene/Cube.h"

#include "scene/ObjectTypes.h"

#include <GL/gl.h>

namespace {
// s and t are 0 or 1 here and are multiplied by the horizontal and vertical tiling.
struct TCubeVertex {
    float X, Y, Z, S, T;
};

struct TCubeFace {
    float NX, NY, NZ;
    TCubeVertex V[4];
};

// Six quads with outward normals (+z, -z, -x, +x, +y, -y) and corners at +-0.5; each corner
// appears in three faces.
constexpr TCubeFace CubeFaces[6] = {
    {0,
     0,
     1,
     {{0.5f, 0.5f, 0.5f, 1, 1},
      {-0.5f, 0.5f, 0.5f, 0, 1},
      {-0.5f, -0.5f, 0.5f, 0, 0},
      {0.5f, -0.5f, 0.5f, 1, 0}}},
    {0,
     0,
     -1,
     {{0.5f, 0.5f, -0.5f, 0, 1},
      {0.5f, -0.5f, -0.5f, 0, 0},
      {-0.5f, -0.5f, -0.5f, 1, 0},
      {-0.5f, 0.5f, -0.5f, 1, 1}}},
    {-1,
     0,
     0,
     {{-0.5f, 0.5f, 0.5f, 1, 1},
      {-0.5f, 0.5f, -0.5f, 0, 1},
      {-0.5f, -0.5f, -0.5f, 0, 0},
      {-0.5f, -0.5f, 0.5f, 1, 0}}},
    {1,
     0,
     0,
     {{0.5f, 0.5f, 0.5f, 0, 1},
      {0.5f, -0.5f, 0.5f, 0, 0},
      {0.5f, -0.5f, -0.5f, 1, 0},
      {0.5f, 0.5f, -0.5f, 1, 1}}},
    {0,
     1,
     0,
     {{-0.5f, 0.5f, -0.5f, 0, 1},
      {-0.5f, 0.5f, 0.5f, 0, 0},
      {0.5f, 0.5f, 0.5f, 1, 0},
      {0.5f, 0.5f, -0.5f, 1, 1}}},
    {0,
     -1,
     0,
     {{-0.5f, -0.5f, -0.5f, 0, 0},
      {0.5f, -0.5f, -0.5f, 1, 0},
      {0.5f, -0.5f, 0.5f, 1, 1},
      {-0.5f, -0.5f, 0.5f, 0, 1}}},
};
} // namespace

TCube::TCube() {
    Data.ObjectType = TypeCube;
}

void TCube::DrawGeometry() {
    const float h = float(Data.HorzTiling);
    const float v = float(Data.VertTiling);
    glTranslatef(0, 0, 0.5f);
    for (const TCubeFace& face : CubeFaces) {
        glBegin(GL_QUADS);
        glNormal3f(face.NX, face.NY, face.NZ);
        for (const TCubeVertex& p : face.V) {
            // Tiling stretches the texture coordinates: with HorzTiling 3, s runs from 0 to 3
            // across the face.
            glTexCoord2f(p.S * h, p.T * v);
            glVertex3f(p.X, p.Y, p.Z);
        }
        glEnd();
    }
    // The two translations leave the matrix shifted by (-0.5, -0.5, 0), at the cube's corner. The
    // handles and axis lines drawn after the geometry use 0..1 coordinates from there, so the
    // handle at (1, 1, 1) lands on the cube's top corner (0.5, 0.5, 1).
    glTranslatef(-0.5f, -0.5f, -0.5f);
}

// The faces at +-0.5 after DrawGeometry's lift by 0.5 along z.
TGeometryBounds TCube::ShapeBounds() const {
    return BoundsBox(-0.5f, 0.5f, -0.5f, 0.5f, 0, 1);
}

// These are the 24 drawn vertices with the same 0.5 lift, so the hull is exactly the drawn cube.
// Each corner is pushed three times.
bool TCube::HullPoints(TShapePoints& points) const {
    for (const TCubeFace& face : CubeFaces)
        for (const TCubeVertex& p : face.V)
            points.push_back({p.X, p.Y, p.Z + 0.5f});
    return true;
}
