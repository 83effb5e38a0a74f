// TOHedron: the GLUT solid octahedron about the origin.
#pragma once

#include "scene/GlutSolid.h"

class TOHedron : public TGlutSolid<GlutOctahedronMesh> {
public:
    TOHedron();
};
