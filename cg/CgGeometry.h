// Vector functions on TCGVec4: dot product and rejection from a direction.
#pragma once

#include "cg/CgTypes.h"

// A.x * B.x + A.y * B.y + A.z * B.z; w takes no part.
float DotProduct(const TCGVec4& a, const TCGVec4& b);

// V - DotProduct(V, N) * N in x, y, z (N is expected to be of unit length); w is 0.
TCGVec4 VecReject(const TCGVec4& v, const TCGVec4& n);
