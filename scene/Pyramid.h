// TPyramid: the GLUT solid tetrahedron about the origin.
#pragma once

#include "scene/GlutSolid.h"

class TPyramid : public TGlutSolid<GlutTetrahedronMesh> {
public:
    TPyramid();
};
