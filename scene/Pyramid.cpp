// TPyramid: the GLUT solid tetrahedron about the origin.
#include "scene/Pyramid.h"

#include "scene/ObjectTypes.h"

#include <GL/glut.h>

TPyramid::TPyramid() {
    Data.ObjectType = TypePyramid;
    PlaceAtHome(16, 16, 0);
}

void TPyramid::DrawGeometry() {
    glutSolidTetrahedron();
}
