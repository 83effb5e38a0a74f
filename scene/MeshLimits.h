// The finest subdivision a primitive draws.
#pragma once

#include <cstdint>

// New objects use at most 32 divisions; only a foreign scene file can ask for more. A count
// above the limit is drawn at the limit, so the shape is still there to see and to pick,
// while a frame with one object at the limit still draws within 100 ms on Mesa's software
// renderer: the sphere, the slowest, took 60 ms at 384 and 95 to 105 ms at 512 in a release
// build on two busy cores (bench/RenderBench.cpp, BM_DenseObject).
constexpr int32_t MaxMeshDivisions = 384;

// The count a shape is drawn with: the stored one, at most the limit. Counts below 1 stay as
// they are, and the shape leaves out what they divide.
constexpr int32_t DrawnDivisions(int32_t n) {
    return n > MaxMeshDivisions ? MaxMeshDivisions : n;
}
