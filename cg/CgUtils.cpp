// Angle conversion, sine and cosine together, integer powers and the power-of-two test.
#include "cg/CgUtils.h"

#include <cmath>

namespace {
// pi / 180, written out far enough to round correctly to extended precision.
constexpr long double RadiansPerDegree = 0.017453292519943295769236907684886127134428718885417L;

float PositivePower(float base, int64_t exponent) {
    float result = 1.0f;
    for (int64_t i = 0; i < exponent; ++i)
        result *= base;
    return result;
}
} // namespace

long double DegToRad(long double x) {
    return x * RadiansPerDegree;
}

void SinCos(long double angle, long double& s, long double& c) {
    s = std::sin(angle);
    c = std::cos(angle);
}

float IntPowerF(float base, int32_t exponent) {
    // Widened so that the lowest exponent can be negated.
    const int64_t e = exponent;
    if (e < 0)
        return 1.0f / PositivePower(base, -e);
    return PositivePower(base, e);
}

bool IsPowerOfTwo(int32_t n) {
    // Every power of two up to 2^30 is exact in single precision, so comparing n with
    // IntPowerF(2, i) for i = 0 .. n / 2 gives the same answer as this bit test, without
    // the quadratic run time for large n.
    return n > 0 && (n & (n - 1)) == 0;
}
