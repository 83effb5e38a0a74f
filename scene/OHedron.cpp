// TOHedron: the GLUT solid octahedron about the origin.
#include "scene/OHedron.h"

#include "scene/ObjectTypes.h"

#include <GL/glut.h>

TOHedron::TOHedron() {
    Data.ObjectType = TypeOctahedron;
}

void TOHedron::DrawGeometry() {
    glutSolidOctahedron();
}
