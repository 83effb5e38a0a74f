// TDHedron: the GLUT solid dodecahedron about the origin.
#include "scene/DHedron.h"

#include "scene/ObjectTypes.h"

#include <GL/glut.h>

TDHedron::TDHedron() {
    Data.ObjectType = TypeDodecahedron;
}

void TDHedron::DrawGeometry() {
    glutSolidDodecahedron();
}
