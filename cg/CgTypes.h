// Vector and colour records of the graphics library, and the conversions between a
// colour record and the 0x00BBGGRR colour integer of colour dialogs and bitmaps.
#pragma once

#include <cstdint>

struct TCGVec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Same layout as TCGVec4: four consecutive floats, so a colour can be handed straight
// to glLightfv and glMaterialfv.
struct TCGRGBA {
    float R = 0, G = 0, B = 0, A = 0;
};

static_assert(sizeof(TCGVec4) == 16 && sizeof(TCGRGBA) == 16);

TCGVec4 MakeVec4(float x, float y, float z);
TCGRGBA MakeRGBA(float r, float g, float b, float a);
TCGRGBA ColorIntToRGBA(int32_t color, float alpha);
// Each of R, G and B clamped to 0..1 (NaN counting as 0), times 255, rounded; alpha is
// ignored.
int32_t RGBAToColorInt(const TCGRGBA& c);
