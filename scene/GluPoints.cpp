// Where GLU's quadrics put their vertices.
#include "scene/GluPoints.h"

#include <cmath>
#include <numbers>

void AddGluRim(TShapePoints& points, float radius, float z, int32_t slices, double startDegrees,
               double sweepDegrees) {
    const double toRadians = std::numbers::pi / 180;
    for (int32_t i = 0; i <= slices; ++i) {
        // i runs from 0 to slices inclusive: slices 4 over a whole turn gives 0, 90, 180, 270 and
        // 360 degrees.
        const double a = (startDegrees + sweepDegrees * i / slices) * toRadians;
        // Sine gives x and cosine gives y, so angle 0 lies on +y.
        points.push_back({radius * float(std::sin(a)), radius * float(std::cos(a)), z});
    }
}
