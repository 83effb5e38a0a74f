// The catalogue of primitive kinds: type ids 1..12, their names and their classes.
#pragma once

#include <memory>
#include <string>

class TBaseObject;

// Type ids as stored in a record's ObjectType byte; 0 is a plain TBaseObject.
enum TObjectTypeId : int {
    TypeBase = 0,
    TypeCube = 1,
    TypeSphere = 2,
    TypeCone = 3,
    TypeCylinder = 4,
    TypeTorus = 5,
    TypeDisc = 6,
    TypeIcosahedron = 7,
    TypeOctahedron = 8,
    TypePyramid = 9,
    TypeDodecahedron = 10,
    TypePlane = 11,
    TypeTeapot = 12,
};

constexpr int FirstObjectType = TypeCube;
constexpr int LastObjectType = TypeTeapot;

// The name prefix of new objects and the type text of the Modify panel: "Cube" ...
// "Teapot", and "Unknown" for 0 and every id outside 1..12.
std::string TypeName(int typeId);

// A new object of the id's class at its start values, or nullptr for an unknown id.
std::shared_ptr<TBaseObject> NewObjectOfType(int typeId);
