// Measuring an object's geometry through GL feedback.
#include "scene/GeometryBounds.h"

#include "scene/GeometryFeedback.h"

#include <cmath>
#include <vector>

namespace {
// Widens the box on two axes by every vertex of the feedback; false when a vertex lies
// on or beyond the clip volume's edge, where the geometry was cut.
bool Widen(const std::vector<GLfloat>& values, int first, int second, TGeometryBounds& box) {
    size_t at = 0;
    auto vertices = [&](size_t n) {
        for (size_t k = 0; k < n && at + 1 < values.size(); ++k, at += 2) {
            const float v[2] = {values[at] * FeedbackReach, values[at + 1] * FeedbackReach};
            const int axis[2] = {first, second};
            for (int i = 0; i < 2; ++i) {
                if (!(std::fabs(v[i]) < FeedbackReach))
                    return false;
                box.Min[axis[i]] = std::fmin(box.Min[axis[i]], v[i]);
                box.Max[axis[i]] = std::fmax(box.Max[axis[i]], v[i]);
            }
        }
        return true;
    };
    while (at < values.size()) {
        const GLenum token = GLenum(values[at++]);
        size_t n = 1;
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            n = 2;
        else if (token == GL_POLYGON_TOKEN && at < values.size())
            n = size_t(values[at++]);
        else if (token == GL_PASS_THROUGH_TOKEN) {
            ++at;
            continue;
        }
        if (!vertices(n))
            return false;
    }
    return true;
}
} // namespace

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

TGeometryBounds MeasureGeometry(TBaseObject& object) {
    TGeometryBounds box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = INFINITY;
        box.Max[i] = -INFINITY;
    }
    TGeometryFeedback feedback;
    std::vector<GLfloat> values;
    box.Known = feedback.Run(object, 0, 1, GL_2D, values) && Widen(values, 0, 1, box) &&
                feedback.Run(object, 2, 1, GL_2D, values) && Widen(values, 2, 1, box);
    return box;
}
