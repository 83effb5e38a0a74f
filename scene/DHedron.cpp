// TDHedron: the GLUT solid dodecahedron about the origin.
#include "scene/DHedron.h"

#include "scene/ObjectTypes.h"

TDHedron::TDHedron() {
    Data.ObjectType = TypeDodecahedron;
}
