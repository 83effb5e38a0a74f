// The finest subdivision a primitive draws.
#pragma once

// New objects use at most 32 divisions; only a foreign scene file can ask for more, and a
// mesh of a billion strips would hold the program up for minutes on every frame.
constexpr int MaxMeshDivisions = 1024;

inline bool UsableDivisions(int n) {
    return n >= 1 && n <= MaxMeshDivisions;
}
