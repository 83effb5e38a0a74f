// TPyramid: the GLUT solid tetrahedron about the origin.
#include "scene/Pyramid.h"

#include "scene/ObjectTypes.h"

TPyramid::TPyramid() {
    Data.ObjectType = TypePyramid;
    PlaceAtHome(16, 16, 0);
}
