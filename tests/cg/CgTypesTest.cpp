// Tests of the colour records, the vector functions and the power helpers.
#include "cg/CgTypes.h"
#include "cg/CgGeometry.h"
#include "cg/CgUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Each channel is clamped to 0..1, with NaN going to 0 and each infinity to the nearer end; the
// -0.0 case passes with either sign, because EXPECT_EQ treats -0.0 and 0.0 as equal.
TEST(MakeRGBA, ClampsEachChannelAndTurnsNaNIntoZero) {
    struct Case {
        float in, out;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}, {NaN, 0.0f},  {Inf, 1.0f},
                 {-Inf, 0.0f}, {0.0f, 0.0f},  {1.0f, 1.0f}, {-0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The value goes through every channel so that no channel is left unclamped.
        const TCGRGBA r = MakeRGBA(c.in, c.in, c.in, c.in);
        EXPECT_EQ(r.R, c.out);
        EXPECT_EQ(r.G, c.out);
        EXPECT_EQ(r.B, c.out);
        EXPECT_EQ(r.A, c.out);
    }
    // Distinct values per channel, so a channel fed from the wrong argument would show.
    const TCGRGBA mixed = MakeRGBA(1.5f, -0.2f, 0.5f, NaN);
    EXPECT_EQ(mixed.R, 1.0f);
    EXPECT_EQ(mixed.G, 0.0f);
    EXPECT_EQ(mixed.B, 0.5f);
    EXPECT_EQ(mixed.A, 0.0f);
}

TEST(ColorInt, SplitsRedGreenBlueFromTheLowByteUp) {
    // 0x0080FF splits into red 0xFF, green 0x80 and blue 0, each over 255, compared exactly; alpha
    // is passed through as given.
    const TCGRGBA c = ColorIntToRGBA(0x0080FF, 1.0f);
    EXPECT_EQ(c.R, 1.0f);
    EXPECT_EQ(c.G, float(128.0 / 255.0));
    EXPECT_EQ(c.B, 0.0f);
    EXPECT_EQ(c.A, 1.0f);
    EXPECT_EQ(ColorIntToRGBA(0x123456, 0.25f).A, 0.25f);
}

TEST(ColorInt, EveryChannelValueSurvivesTheRoundTrip) {
    // Each byte value in each channel position, so a swapped or truncated channel shows.
    for (int v = 0; v < 256; ++v) {
        for (int shift : {0, 8, 16}) {
            const int32_t color = v << shift;
            ASSERT_EQ(RGBAToColorInt(ColorIntToRGBA(color, 1.0f)), color) << std::hex << color;
        }
    }
    // Alpha 0 does not affect the colour integer.
    EXPECT_EQ(RGBAToColorInt(ColorIntToRGBA(0xFFFFFF, 0.0f)), 0xFFFFFF);
    EXPECT_EQ(RGBAToColorInt(ColorIntToRGBA(0x0080FF, 1.0f)), 0x0080FF);
}

// Out-of-range channels are clamped before conversion: NaN and negatives give 0, infinity and
// values over 1 give 0xFF, and alpha plays no part; 0.5 gives 0x80, so 0.5 * 255 = 127.5 is
// rounded up rather than cut to 0x7F.
TEST(ColorInt, AHostileChannelIsClampedIntoItsByte) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        TCGRGBA Colour;
        int32_t Expected;
    } cases[] = {
        {{nan, 0, 0, 0}, 0x000000},          {{inf, 0, 0, 0}, 0x0000FF},
        {{-inf, 1, 0, 0}, 0x00FF00},         {{0, 0, 2.5f, 0}, 0xFF0000},
        {{0, -0.5f, 0, 0}, 0x000000},        {{1e30f, -1e30f, nan, nan}, 0x0000FF},
        {{0.5f, 0.5f, 0.5f, inf}, 0x808080},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RGBAToColorInt(c.Colour), c.Expected)
            << c.Colour.R << ", " << c.Colour.G << ", " << c.Colour.B;
}

// Zero, negatives, INT32_MIN and INT32_MAX are all refused, while 1, which is 2^0, counts as a
// power.
TEST(IsPowerOfTwo, AcceptsOnlyPositivePowers) {
    struct Case {
        int32_t n;
        bool expected;
    } cases[] = {{1, true},   {2, true},          {3, false},         {64, true},
                 {0, false},  {-4, false},        {65, false},        {1 << 30, true},
                 {-1, false}, {INT32_MIN, false}, {INT32_MAX, false}, {(1 << 30) + 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPowerOfTwo(c.n), c.expected) << c.n;
}

// A negative exponent gives the reciprocal, 2^-2 = 0.25; exponent 0 gives 1 for any base, NaN and
// Inf included; 0^-1 is Inf, and 2^200 overflows float to Inf; every result is compared exactly.
TEST(IntPowerF, MultipliesAndInvertsForNegativeExponents) {
    struct Case {
        float base;
        int32_t exponent;
        float expected;
    } cases[] = {{2, -2, 0.25f}, {2, 10, 1024.0f}, {-3, 3, -27.0f}, {0.5f, 3, 0.125f},
                 {10, -1, 0.1f}, {0, 0, 1.0f},     {NaN, 0, 1.0f},  {Inf, 0, 1.0f},
                 {-2, 0, 1.0f},  {0, -1, Inf},     {2, 200, Inf}};
    for (const Case& c : cases)
        EXPECT_EQ(IntPowerF(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
}

TEST(IntPowerF, LowestExponentDoesNotOverflow) {
    // INT32_MIN has no positive int32_t counterpart, so negating the exponent as an int32_t would
    // overflow.
    EXPECT_EQ(IntPowerF(1.0f, INT32_MIN), 1.0f);
}

TEST(Geometry, DotProductIgnoresWAndRejectRemovesTheNormalPart) {
    const TCGVec4 a{1, 2, 3, 100};
    const TCGVec4 b{4, -5, 6, 100};
    // 1 * 4 + 2 * (-5) + 3 * 6 = 12; counting w would add 10000.
    EXPECT_EQ(DotProduct(a, b), 12.0f);
    // Removing the part of (3, 4, 5) along (0, 0, 1) leaves (3, 4, 0); the normal's w of 7 must
    // not matter.
    const TCGVec4 r = VecReject(TCGVec4{3, 4, 5, 1}, TCGVec4{0, 0, 1, 7});
    EXPECT_EQ(r.x, 3.0f);
    EXPECT_EQ(r.y, 4.0f);
    EXPECT_EQ(r.z, 0.0f);
}

TEST(Angles, DegToRadAndSinCosAgreeWithKnownValues) {
    const long double pi = 3.14159265358979323846264338327950288L;
    // Relative error against pi within 1e-18, a margin tighter than double precision, so DegToRad
    // must keep long double precision.
    EXPECT_NEAR(double((DegToRad(180.0L) - pi) / pi), 0.0, 1e-18);
    EXPECT_NEAR(double(DegToRad(-90.0L) + pi / 2), 0.0, 1e-18);
    long double s, c;
    SinCos(DegToRad(30.0L), s, c);
    EXPECT_NEAR(double(s), 0.5, 1e-15);
    EXPECT_NEAR(double(c), std::sqrt(3.0) / 2, 1e-15);
}
} // namespace
