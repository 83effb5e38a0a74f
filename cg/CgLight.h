// TCGLight: one fixed-function OpenGL light. Each setter keeps the value and sends it
// to the context current at the time of the call; construction sends nothing.
#pragma once

#include "cg/CgTypes.h"

#include <GL/gl.h>

class TCGLight {
public:
    explicit TCGLight(GLenum lightId);

    void Enable();  // lighting on, then this light on
    void Disable(); // this light off; lighting as a whole stays on
    void SetAmbient(const TCGRGBA& c);
    void SetDiffuse(const TCGRGBA& c);
    void SetSpecular(const TCGRGBA& c);
    void SetPosition(const TCGVec4& v);
    void SetInfinite(bool infinite);

    GLenum LightId;
    TCGRGBA Ambient;
    TCGRGBA Diffuse;
    TCGRGBA Specular;
    TCGVec4 Position;
    TCGVec4 SpotDirection;
    float SpotExponent = 0;
    float SpotCutoff = 180;
    float ConstantAttenuation = 1;
    float LinearAttenuation = 0;
    float QuadraticAttenuation = 0;
    bool Infinite = true;
};
