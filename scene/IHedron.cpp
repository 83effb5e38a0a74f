// TIHedron: the GLUT solid icosahedron about the origin.
#include "scene/IHedron.h"

#include "scene/ObjectTypes.h"

TIHedron::TIHedron() {
    Data.ObjectType = TypeIcosahedron;
}
