// The codes a pick answers with: one scheme for the render pass that names what it
// draws and for the mouse handlers that act on the answer.
#pragma once

constexpr int PickNone = -1;                                 // nothing under the point
constexpr int FirstEdgeHandle = 8, LastEdgeHandle = 15;      // the selected object's edge cubes
constexpr int FirstCornerHandle = 16, LastCornerHandle = 23; // and its corner spheres
constexpr int ObjectNameBase = 24; // object I (1-based) is I + ObjectNameBase
