// Where GLU's quadrics put their vertices, for the hull points of the shapes drawn with them.
#pragma once

#include "scene/GeometryBounds.h"

#include <cstdint>

// Adds the rim of a circle of the radius at height z as gluCylinder and gluPartialDisk
// draw it: (r sin a, r cos a, z) for a from startDegrees over sweepDegrees in slices steps,
// both ends included.
void AddGluRim(TShapePoints& points, float radius, float z, int32_t slices, double startDegrees = 0,
               double sweepDegrees = 360);
