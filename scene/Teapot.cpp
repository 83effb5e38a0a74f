// TTeapot: the GLUT solid teapot of size 1, standing upright after its 90 degree turn about X.
#include "scene/Teapot.h"

#include "scene/ObjectTypes.h"

TTeapot::TTeapot() {
    Data.ObjectType = TypeTeapot;
    PlaceAtHome(16, 16, 12);
    Data.Rotation = MakeVec4(90, 0, 0);
}
