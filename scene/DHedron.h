// TDHedron: the GLUT solid dodecahedron about the origin.
#pragma once

#include "scene/GlutSolid.h"

class TDHedron : public TGlutSolid<GlutDodecahedronMesh> {
public:
    TDHedron();
};
