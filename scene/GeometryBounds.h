// The box that holds everything an object's DrawGeometry emits, and the points whose hull
// is what it emits, in the object's frame before DrawGeometry's own transforms.
#pragma once

#include <array>
#include <vector>

struct TGeometryBounds {
    bool Known = false; // false: a bound is not finite
    float Min[3] = {0, 0, 0};
    float Max[3] = {0, 0, 0};
};

// The box from minX..maxX, minY..maxY, minZ..maxZ; not Known when a bound is not finite.
TGeometryBounds BoundsBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ);

// A point of an object's geometry: x, y, z.
using TShapePoint = std::array<float, 3>;
using TShapePoints = std::vector<TShapePoint>;

// The box of the points; not Known when there are none or one is not finite.
TGeometryBounds PointsBounds(const TShapePoints& points);
