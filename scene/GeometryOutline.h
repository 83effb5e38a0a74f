// The outline of an object's geometry as the line polygon mode draws it, each edge once.
#pragma once

#include <GL/gl.h>

#include <vector>

class TBaseObject;

struct TOutlineVertex {
    GLfloat Position[3]; // in the frame DrawGeometry starts in
    GLfloat Normal[3];   // as lighting sees it there
};

struct TGeometryOutline {
    // Two vertices per edge, in the order and direction the outline first draws the edge.
    std::vector<TOutlineVertex> Ends;
    // What DrawGeometry leaves behind: its own transform (column-major), and the current
    // normal, texture coordinates and front face.
    GLfloat Matrix[16] = {};
    GLfloat Normal[4] = {};
    GLfloat TexCoord[4] = {};
    GLint FrontFace = GL_CCW;
};

// Runs DrawGeometry in feedback mode with polygons drawn as lines (edge flags hide the
// inner edges of quads and polygons) and keeps the first drawing of every edge, either
// way round, with the normals it is lit with. False when the geometry is too dense to
// capture or draws something else than polygons and lines. Needs a current context in
// render mode; leaves the GL state as it was.
bool CaptureOutline(TBaseObject& object, TGeometryOutline& outline);

// Draws the edges as lines, then sets the state DrawGeometry leaves behind, so that what
// follows draws as it would after the geometry itself. Meant for a display list.
void EmitOutline(const TGeometryOutline& outline);
