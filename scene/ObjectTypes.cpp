// The catalogue of primitive kinds: type ids 1..12, their names and their classes.
#include "scene/ObjectTypes.h"

#include "scene/Cone.h"
#include "scene/Cube.h"
#include "scene/Cylinder.h"
#include "scene/DHedron.h"
#include "scene/Disc.h"
#include "scene/IHedron.h"
#include "scene/OHedron.h"
#include "scene/Plane.h"
#include "scene/Pyramid.h"
#include "scene/Sphere.h"
#include "scene/Teapot.h"
#include "scene/Torus.h"

namespace {
// Indexed by type id, so each name must sit at its enum value: index 0 serves 0 and every id out
// of range, 7 is Icosahedron and 12 Teapot.
const char* const TypeNames[] = {"Unknown",      "Cube",  "Sphere",      "Cone",       "Cylinder",
                                 "Torus",        "Disc",  "Icosahedron", "Octahedron", "Pyramid",
                                 "Dodecahedron", "Plane", "Teapot"};
} // namespace

std::string TypeName(int typeId) {
    // Id 0 fails this check as well as 13 and negative ids, so all of them read as "Unknown" and
    // none indexes past the array.
    if (typeId < FirstObjectType || typeId > LastObjectType)
        return TypeNames[0];
    return TypeNames[typeId];
}

std::shared_ptr<TBaseObject> NewObjectOfType(int typeId) {
    // Only ids 1..12 build a class; 0 and any other id fall to default and give nullptr, which
    // ReadScene replaces with a plain TBaseObject.
    switch (typeId) {
    case TypeCube:
        return std::make_shared<TCube>();
    case TypeSphere:
        return std::make_shared<TSphere>();
    case TypeCone:
        return std::make_shared<TCone>();
    case TypeCylinder:
        return std::make_shared<TCylinder>();
    case TypeTorus:
        return std::make_shared<TTorus>();
    case TypeDisc:
        return std::make_shared<TDisk>();
    case TypeIcosahedron:
        return std::make_shared<TIHedron>();
    case TypeOctahedron:
        return std::make_shared<TOHedron>();
    case TypePyramid:
        return std::make_shared<TPyramid>();
    case TypeDodecahedron:
        return std::make_shared<TDHedron>();
    case TypePlane:
        return std::make_shared<TPlane>();
    case TypeTeapot:
        return std::make_shared<TTeapot>();
    default:
        return nullptr;
    }
}
