/*
 * Each setter stores a value in the light and passes it at once to glLightfv for this light; the
 * constructor only records OpenGL's defaults. SetInfinite changes only w of the stored position, 0
 * for a directional light and 1 for a positional one, then sends the whole position again.
 */
#include "cg/CgLight.h"

// The starting values are OpenGL's defaults for GL_LIGHT0.
TCGLight::TCGLight(GLenum lightId)
    : LightId(lightId), Ambient(MakeRGBA(0, 0, 0, 1)), Diffuse(MakeRGBA(1, 1, 1, 1)),
      Specular(MakeRGBA(1, 1, 1, 1)), Position{0, 0, 1, 0}, SpotDirection(MakeVec4(0, 0, -1)) {}

void TCGLight::Enable() {
    glEnable(GL_LIGHTING);
    glEnable(LightId);
}

void TCGLight::Disable() { glDisable(LightId); }

void TCGLight::SetAmbient(const TCGRGBA& c) {
    Ambient = c;
    glLightfv(LightId, GL_AMBIENT, &Ambient.R);
}

void TCGLight::SetDiffuse(const TCGRGBA& c) {
    Diffuse = c;
    glLightfv(LightId, GL_DIFFUSE, &Diffuse.R);
}

void TCGLight::SetSpecular(const TCGRGBA& c) {
    Specular = c;
    glLightfv(LightId, GL_SPECULAR, &Specular.R);
}

void TCGLight::SetPosition(const TCGVec4& v) {
    Position = v;
    glLightfv(LightId, GL_POSITION, &Position.x);
}

void TCGLight::SetInfinite(bool infinite) {
    Infinite = infinite;
    Position.w = infinite ? 0.0f : 1.0f;
    glLightfv(LightId, GL_POSITION, &Position.x);
}
