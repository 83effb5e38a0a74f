/*
 * Turns the two steering flags into a pixel-format request and then into a Qt surface format, and
 * builds an evenly spread palette. Every request resets both flags, so a setting steers only the
 * next request.
 */
#include "app/surface/PixelFormat.h"

bool GLDoubleBuffer = true;
bool GLColorIndex = false;

TPixelFormatRequest TakePixelFormatRequest() {
    TPixelFormatRequest r{};
    r.Flags = 0x24u | (GLDoubleBuffer ? 0x01u : 0u);
    r.PixelType = GLColorIndex ? 1 : 0;
    r.ColorBits = 24;
    r.DepthBits = 24;
    r.StencilBits = 8;
    GLDoubleBuffer = true;
    GLColorIndex = false;
    return r;
}

QSurfaceFormat SurfaceFormatFor(const TPixelFormatRequest& request) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // The 24 colour bits split evenly, 8 each for red, green and blue, and alpha gets none.
    format.setRedBufferSize(request.ColorBits / 3);
    format.setGreenBufferSize(request.ColorBits / 3);
    format.setBlueBufferSize(request.ColorBits / 3);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(request.DepthBits);
    format.setStencilBufferSize(request.StencilBits);
    format.setSwapBehavior((request.Flags & 0x01u) ? QSurfaceFormat::DoubleBuffer
                                                   : QSurfaceFormat::SingleBuffer);
    return format;
}

namespace {
uint8_t Component(uint32_t index, int bits, int shift) {
    if (bits <= 0)
        return 0; // a component the display does not have
    // Example: 3 bits give max 7, so a field value of 3 maps to 3 * 255 / 7 = 109, and 7 maps to
    // 255.
    const uint32_t max = ((1u << bits) - 1u) & 0xFFu;
    return uint8_t(((index >> shift) & max) * 255u / max);
}
} // namespace

std::vector<TPaletteEntry> BuildPalette(const TPaletteLayout& layout) {
    // A width outside 1..16 gives an empty palette; 16 bits at most keeps it to 65536 entries.
    if (layout.ColorBits <= 0 || layout.ColorBits > 16)
        return {};
    std::vector<TPaletteEntry> palette(size_t(1) << layout.ColorBits);
    for (uint32_t i = 0; i < palette.size(); ++i)
        palette[i] = {Component(i, layout.RedBits, layout.RedShift),
                      Component(i, layout.GreenBits, layout.GreenShift),
                      Component(i, layout.BlueBits, layout.BlueShift), 0};
    return palette;
}
