#include "cg/CgTypes.h"

#include <cmath>

namespace {
// A value above 1 becomes 1; anything not at or above 0, NaN included, becomes 0.
float Clamp01(float v) {
    if (v > 1.0f)
        return 1.0f;
    if (!(v >= 0.0f))
        return 0.0f;
    return v;
}
} // namespace

TCGVec4 MakeVec4(float x, float y, float z) {
    return {x, y, z, 1.0f};
}

TCGRGBA MakeRGBA(float r, float g, float b, float a) {
    return {Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)};
}

TCGRGBA ColorIntToRGBA(int32_t color, float alpha) {
    // The high part is not masked: only colours in 0..0xFFFFFF give B <= 1.
    const double r = color % 256;
    const double g = (color / 256) % 256;
    const double b = color / 65536;
    return {float(r / 255.0), float(g / 255.0), float(b / 255.0), alpha};
}

int32_t RGBAToColorInt(const TCGRGBA& c) {
    // nearbyint rounds half to even under the default rounding mode. A stored colour may
    // hold anything (NaN, infinities, values past 1): each channel is clamped first, so
    // the integer conversion always gets a value in 0..255.
    const auto channel = [](float v) {
        return int32_t(std::nearbyint(double(Clamp01(v)) * 255.0));
    };
    return channel(c.R) + 256 * channel(c.G) + 65536 * channel(c.B);
}
