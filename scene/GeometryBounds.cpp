// The box that holds an object's geometry.
#include "scene/GeometryBounds.h"

#include <cmath>

TGeometryBounds BoundsBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    TGeometryBounds box;
    const float bounds[2][3] = {{minX, minY, minZ}, {maxX, maxY, maxZ}};
    box.Known = true;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = bounds[0][i];
        box.Max[i] = bounds[1][i];
        box.Known = box.Known && std::isfinite(box.Min[i]) && std::isfinite(box.Max[i]);
    }
    return box;
}
