// The box that holds everything an object's DrawGeometry emits, in the object's frame
// before DrawGeometry's own transforms.
#pragma once

class TBaseObject;

struct TGeometryBounds {
    bool Known = false; // false: too large to measure, or not measured
    float Min[3] = {0, 0, 0};
    float Max[3] = {0, 0, 0};
};

// The box from minX..maxX, minY..maxY, minZ..maxZ; not Known when a bound is not finite.
TGeometryBounds BoundsBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ);

// Runs DrawGeometry in feedback mode and takes the box of every vertex it reaches the
// rasteriser with. Needs a current context in render mode; leaves the matrices, the
// viewport and the render mode as they were.
TGeometryBounds MeasureGeometry(TBaseObject& object);
