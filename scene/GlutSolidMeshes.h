// The GLUT solid shapes as recorded meshes, drawn without GLUT and without glutInit.
#pragma once

#include "scene/GeometryBounds.h"

#include <GL/gl.h>

struct TGlutDraw {
    GLenum Mode;
    int First; // into the indices, or into the vertices when the mesh has no indices
    int Count;
};

struct TGlutMesh {
    const float* Vertices; // position, normal and, when Textured, texture coordinates
    bool Textured;
    const GLushort* Indices; // nullptr: the draws take the vertices in order
    const TGlutDraw* Draws;
    int DrawCount;
};

const TGlutMesh& GlutTetrahedronMesh();
const TGlutMesh& GlutOctahedronMesh();
const TGlutMesh& GlutIcosahedronMesh();
const TGlutMesh& GlutDodecahedronMesh();
const TGlutMesh& GlutTeapotMesh();       // size 1
const TGlutMesh& GlutHandleSphereMesh(); // radius 0.0125, 8 slices, 8 stacks
const TGlutMesh& GlutHandleCubeMesh();   // edge 0.025

// The box of every vertex the mesh's draws use.
TGeometryBounds GlutMeshBounds(const TGlutMesh& mesh);
// The position of every vertex the mesh's draws use, each once.
TShapePoints GlutMeshPoints(const TGlutMesh& mesh);

// Draws the mesh from client-side arrays, as GLUT does, leaving the array state as it was.
void DrawGlutMesh(const TGlutMesh& mesh);
