// TTeapot: the GLUT solid teapot of size 1, standing upright after its 90 degree turn about X.
#pragma once

#include "scene/GlutSolid.h"

class TTeapot : public TGlutSolid<GlutTeapotMesh> {
public:
    TTeapot();
};
