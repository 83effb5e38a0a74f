// The pixel format the drawing surface asks for, and the evenly spread colour palette
// that a palette (8-bit) display needs.
#pragma once

#include <QSurfaceFormat>
#include <cstdint>
#include <vector>

// Steer the next pixel-format request; both go back to their defaults after every use.
extern bool GLDoubleBuffer; // default true
extern bool GLColorIndex;   // default false

// The request, in the terms of a pixel-format descriptor.
struct TPixelFormatRequest {
    uint32_t Flags;    // draw to window | support OpenGL (0x24), | double buffer (0x01)
    uint8_t PixelType; // 0 RGBA, 1 colour index
    uint8_t ColorBits;
    uint8_t DepthBits;
    uint8_t StencilBits;
};

// Builds the request from the two settings and puts them back to their defaults.
TPixelFormatRequest TakePixelFormatRequest();

// The surface format that carries a request on this platform.
QSurfaceFormat SurfaceFormatFor(const TPixelFormatRequest& request);

struct TPaletteEntry {
    uint8_t Red, Green, Blue, Flags;
    bool operator==(const TPaletteEntry&) const = default;
};

// How a palette display lays out the colour index: bit count and shift per component.
struct TPaletteLayout {
    int ColorBits;
    int RedBits, RedShift, GreenBits, GreenShift, BlueBits, BlueShift;
};

// 2^ColorBits entries; each component of entry I is ((I >> shift) & max) * 255 / max
// with max = 2^bits - 1. A component with no bits stays 0.
std::vector<TPaletteEntry> BuildPalette(const TPaletteLayout& layout);
