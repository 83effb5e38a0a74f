// TCGImage (RGBA pixels, row 0 at the bottom) and TCGTexture (OpenGL 2D texture, *.cgi files).
#pragma once

#include "cg/DArrays.h"
#include "cg/GlName.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// A pixel is four bytes R, G, B, A in memory: R in the low byte of the 32-bit value.
uint32_t ColorIntToPixel(int32_t color, uint8_t alpha);

class TCGImage : public TDArray {
public:
    TCGImage();

    virtual void SetWidth(int32_t w);
    virtual void SetHeight(int32_t h); // sizes the store to Width * Height pixels

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

    // Pixel (x, y) is element x + y * Width; ECGError outside the store.
    uint32_t GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, uint32_t p);

    // Address of pixel (x, y) inside Data, unchecked; PixelPtr(0, y) starts row y.
    uint8_t* PixelPtr(int32_t x, int32_t y);
    const uint8_t* PixelPtr(int32_t x, int32_t y) const;

    // Upright picture: bitmap row r is image row Height - 1 - r; alpha is dropped.
    QImage ToBitmap() const;
    // Sizes the image from the bitmap and copies it in, flipped, every pixel opaque.
    void FromBitmap(const QImage& bitmap);

protected:
    // Takes pixels (width x height, rows from the bottom up) as the picture, without a copy.
    void AdoptPixels(int32_t width, int32_t height, std::vector<uint8_t>&& pixels);

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};

// The largest side of a picture a texture file may hold: Pixmill makes 64 x 64, and a
// texture of 1024 x 1024 (4 MiB) is already far more than an object of the game shows.
constexpr int32_t MaxTextureFileSide = 1024;

class TCGTexture : public TCGImage {
public:
    TCGTexture();

    // Both round up to the next power of two (anything up to 1 gives 1).
    void SetWidth(int32_t w) override;
    void SetHeight(int32_t h) override;

    // Each setter stores the value; the texture object takes it at the next Enable.
    void SetWrapS(bool repeat);
    void SetWrapT(bool repeat);
    void SetMinLinear(bool linear);
    void SetMagLinear(bool linear);
    bool WrapS() const { return FWrapS; }
    bool WrapT() const { return FWrapT; }
    bool MinLinear() const { return FMinLinear; }
    bool MagLinear() const { return FMagLinear; }

    // Binds the texture's own texture object in the current context and turns 2D texturing
    // on. The pixels and settings are uploaded at the first Enable in a context and again
    // after a new size, a setting or a load; pixels set one by one after that are not seen
    // (a changed picture is a new texture). The object goes with the texture.
    void Enable();

    // Reads or writes a *.cgi file at a native path: a backslash is part of a name there
    // (callers turn stored backslash paths into native ones, see NativePath). Only a regular
    // file is read, and only a picture of at most 1024 x 1024. Errors are ECGInOutError
    // (ECGFormatError for an impossible or too large size) naming the file.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;
    // The bytes of the *.cgi file: the 128-byte header, then the rows from the bottom up.
    std::string FileBytes() const;

private:
    bool FWrapS = true;
    bool FWrapT = true;
    bool FMinLinear = false;
    bool FMagLinear = false;
    TGlName FName{TGlNameKind::Texture};
    bool FStale = true;
};

// Pictures handed to GL by Enable since the program started (a cache that uploads again
// every frame shows here).
int TextureUploads();

// glDisable(GL_TEXTURE_2D): ends the bracket that TCGTexture::Enable opens.
void DisableTexturing();
