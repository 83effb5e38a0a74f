// Angle conversion, sine and cosine together, integer powers and the power-of-two test.
#pragma once

#include <cstdint>

long double DegToRad(long double x);
void SinCos(long double angle, long double& s, long double& c);

// Base multiplied into 1.0 exponent times, in single precision; a negative exponent gives
// the reciprocal of the positive power.
float IntPowerF(float base, int32_t exponent);

// True for 1, 2, 4, ...; false for 0 and every negative number.
bool IsPowerOfTwo(int32_t n);
