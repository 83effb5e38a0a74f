// TIHedron: the GLUT solid icosahedron about the origin.
#pragma once

#include "scene/GlutSolid.h"

class TIHedron : public TGlutSolid<GlutIcosahedronMesh> {
public:
    TIHedron();
};
