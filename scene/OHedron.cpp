// TOHedron: the GLUT solid octahedron about the origin.
#include "scene/OHedron.h"

#include "scene/ObjectTypes.h"

TOHedron::TOHedron() {
    Data.ObjectType = TypeOctahedron;
}
