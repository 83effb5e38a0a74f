// Strict reading of Windows bitmap files (*.bmp): a file is decoded only when it holds a
// whole picture; one cut short, or of a kind that cannot be decoded, is refused with a reason.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <stdexcept>

// Why a file cannot be read as a bitmap, in words for the user ("the file ends before the
// picture does"); the caller adds the file's name.
class EBitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest picture read: 64 Mi pixels (8192 x 8192), 256 MiB as 32-bit pixels.
inline constexpr int64_t MaxBitmapPixels = int64_t(1) << 26;

// Decodes the bytes of a whole bitmap file: 1, 4 and 8 bits per pixel with a palette
// (uncompressed, RLE4, RLE8), 16, 24 and 32 bits (plain or with colour masks), bottom-up
// or top-down, with the 12, 40, 64, 108 and 124-byte headers. Every pixel of the result
// comes from the file: RLE pixels that the stream skips are palette entry 0. A palette
// shorter than the indices used is not padded here (see ThumbnailFrom).
QImage DecodeBitmap(const QByteArray& bytes);

// Reads and decodes a bitmap file; EBitmapError when it cannot be opened or read whole,
// or is not a bitmap that DecodeBitmap accepts.
QImage LoadBitmapFile(const QString& path);
