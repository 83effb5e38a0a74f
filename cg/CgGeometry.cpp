// Vector functions on TCGVec4.
#include "cg/CgGeometry.h"

float DotProduct(const TCGVec4& a, const TCGVec4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Example: v = (1, 2, 3) and n = (0, 0, 1) give d = 3, so r = (1, 2, 0).
TCGVec4 VecReject(const TCGVec4& v, const TCGVec4& n) {
    const float d = DotProduct(v, n);
    TCGVec4 r;
    r.x = v.x - d * n.x;
    r.y = v.y - d * n.y;
    r.z = v.z - d * n.z;
    return r;
}
