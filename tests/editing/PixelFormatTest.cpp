// The drawing surface's pixel-format request and the palette of an 8-bit display.
#include "app/surface/PixelFormat.h"

#include <gtest/gtest.h>

namespace {
TEST(PixelFormat, DefaultRequestIsDoubleBufferedRgbaWithDepthAndStencil) {
    // With the settings at their defaults, the request asks for 24 colour, 24 depth and 8 stencil
    // bits.
    const TPixelFormatRequest r = TakePixelFormatRequest();
    EXPECT_EQ(r.Flags, 0x25u);
    EXPECT_EQ(r.PixelType, 0);
    EXPECT_EQ(r.ColorBits, 24);
    EXPECT_EQ(r.DepthBits, 24);
    EXPECT_EQ(r.StencilBits, 8);

    // The 24 colour bits are split among red, green and blue with no alpha, in a compatibility
    // profile.
    const QSurfaceFormat f = SurfaceFormatFor(r);
    EXPECT_EQ(f.swapBehavior(), QSurfaceFormat::DoubleBuffer);
    EXPECT_EQ(f.redBufferSize() + f.greenBufferSize() + f.blueBufferSize(), 24);
    EXPECT_EQ(f.alphaBufferSize(), 0);
    EXPECT_EQ(f.depthBufferSize(), 24);
    EXPECT_EQ(f.stencilBufferSize(), 8);
    EXPECT_EQ(f.profile(), QSurfaceFormat::CompatibilityProfile);
}

TEST(PixelFormat, SettingsSteerOneRequestAndAreThenPutBack) {
    GLDoubleBuffer = false;
    GLColorIndex = true;
    // Turning off double buffering drops the low bit of Flags, and colour index sets PixelType to
    // 1. Taking the request puts both settings back to their defaults, so the next request is the
    // default one again.
    const TPixelFormatRequest steered = TakePixelFormatRequest();
    EXPECT_EQ(steered.Flags, 0x24u);
    EXPECT_EQ(steered.PixelType, 1);
    EXPECT_EQ(SurfaceFormatFor(steered).swapBehavior(), QSurfaceFormat::SingleBuffer);
    EXPECT_TRUE(GLDoubleBuffer);
    EXPECT_FALSE(GLColorIndex);
    EXPECT_EQ(TakePixelFormatRequest().Flags, 0x25u);
}

TEST(Palette, ThreeThreeTwoLayoutSpreadsTheColourCube) {
    // Red takes the low three bits, green the next three and blue the top two. Each level is
    // scaled to 0..255 and truncated. For example, 0xA5 has red 5, green 4 and blue 2, giving 182,
    // 145 and 170.
    const auto p = BuildPalette({8, 3, 0, 3, 3, 2, 6});
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[0], (TPaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(p[7], (TPaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(p[255], (TPaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(p[8], (TPaletteEntry{0, 36, 0, 0}));    // 1 * 255 / 7, truncated
    EXPECT_EQ(p[0x40], (TPaletteEntry{0, 0, 85, 0})); // 1 * 255 / 3
    EXPECT_EQ(p[0xA5], (TPaletteEntry{182, 145, 170, 0}));
}

TEST(Palette, AComponentWithoutBitsStaysDarkAndTrueColourNeedsNone) {
    const auto p = BuildPalette({8, 4, 0, 4, 4, 0, 0});
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[255], (TPaletteEntry{255, 255, 0, 0}));
    // A 24-bit format needs no palette, so none is built.
    EXPECT_TRUE(BuildPalette({24, 8, 0, 8, 8, 8, 16}).empty());
}
} // namespace
