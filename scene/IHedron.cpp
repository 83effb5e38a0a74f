// TIHedron: the GLUT solid icosahedron about the origin.
#include "scene/IHedron.h"

#include "scene/ObjectTypes.h"

#include <GL/glut.h>

TIHedron::TIHedron() {
    Data.ObjectType = TypeIcosahedron;
}

void TIHedron::DrawGeometry() {
    glutSolidIcosahedron();
}
