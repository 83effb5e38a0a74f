// Strict reading of Windows bitmap files (*.bmp): a file is read only when it holds a whole
// picture; one cut short, or of a kind that cannot be read, is refused with a reason.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Why a file cannot be read as a bitmap, in words for the user ("the file ends before the
// picture does"); the caller adds the file's name.
class EBitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest picture read: 64 Mi pixels (8192 x 8192).
inline constexpr int64_t MaxBitmapPixels = int64_t(1) << 26;

// A bitmap file checked whole, whose pixels are looked up where they are wanted (a 64 x 64
// texture wants 4096 of them, not the whole picture). Reads 1, 4 and 8 bits per pixel
// with a palette (uncompressed, RLE4, RLE8), 16 and 32 bits (5-5-5 or colour masks), 24
// bits, bottom-up or top-down, with the 12, 40, 52, 56, 64, 108 and 124-byte headers.
class TBitmapPicture {
public:
    // EBitmapError when bytes are not a whole bitmap of a kind read here.
    explicit TBitmapPicture(const QByteArray& bytes);

    int Width() const { return int(FWidth); }
    int Height() const { return int(FHeight); }

    // The colour of pixel (x, y), y = 0 the top row; x and y must lie in the picture. Palette
    // indices beyond the palette are black; RLE pixels that the stream skips are palette
    // entry 0; an alpha channel is left out.
    QRgb Pixel(int x, int y) const;

private:
    QRgb FromMasks(uint32_t value) const;

    QByteArray FBytes;
    int64_t FWidth = 0, FHeight = 0;
    bool FTopDown = false;
    int FBits = 0;
    int64_t FDataOffset = 0, FStride = 0;
    std::vector<QRgb> FPalette;    // 2 ^ bits entries for 8 bits and fewer
    uint32_t FMasks[3] = {};       // red, green, blue, for 16 and 32 bits
    std::vector<uint8_t> FIndices; // an RLE picture's palette indices, top row first
};

// Reads and checks a bitmap file; EBitmapError when it cannot be opened or read whole, or
// is not a bitmap that TBitmapPicture reads.
// The path is taken as the file system's bytes or as a name encoded as file names are.
TBitmapPicture LoadBitmapFile(const std::string& path);
TBitmapPicture LoadBitmapFile(const QString& path);
