// The box that holds an object's geometry.
#include "scene/GeometryBounds.h"

#include <algorithm>
#include <cmath>

TGeometryBounds BoundsBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    TGeometryBounds box;
    // Row 0 holds the minimums and row 1 the maximums, so the loop pairs them axis by axis.
    const float bounds[2][3] = {{minX, minY, minZ}, {maxX, maxY, maxZ}};
    box.Known = true;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = bounds[0][i];
        box.Max[i] = bounds[1][i];
        // Every bound is stored even when one of them is not finite; only Known records that fact.
        box.Known = box.Known && std::isfinite(box.Min[i]) && std::isfinite(box.Max[i]);
    }
    return box;
}

TGeometryBounds PointsBounds(const TShapePoints& points) {
    // With no points the result is the default: not Known, with all bounds 0.
    if (points.empty())
        return TGeometryBounds{};
    TShapePoint low = points.front(), high = points.front();
    for (const TShapePoint& p : points)
        for (int axis = 0; axis < 3; ++axis) {
            // When one argument is NaN, fmin and fmax return the other one.
            low[size_t(axis)] = std::fmin(low[size_t(axis)], p[size_t(axis)]);
            high[size_t(axis)] = std::fmax(high[size_t(axis)], p[size_t(axis)]);
        }
    return BoundsBox(low[0], high[0], low[1], high[1], low[2], high[2]);
}
