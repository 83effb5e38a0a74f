// The box that holds everything an object's DrawGeometry emits, in the object's frame
// before DrawGeometry's own transforms.
#pragma once

struct TGeometryBounds {
    bool Known = false; // false: a bound is not finite
    float Min[3] = {0, 0, 0};
    float Max[3] = {0, 0, 0};
};

// The box from minX..maxX, minY..maxY, minZ..maxZ; not Known when a bound is not finite.
TGeometryBounds BoundsBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ);
