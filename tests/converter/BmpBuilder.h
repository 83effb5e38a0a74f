// Builds Windows bitmap files in tests byte by byte from the documented layout: the 14-byte
// file header ("BM", file size, two reserved words, offset of the pixel data), an info
// header of 12 bytes (16-bit width and height, planes, bits per pixel) or 40 and more
// (32-bit width and height, planes, bits, compression, image size, resolutions, colours
// used, colours important; then colour masks, colour space and more), colour masks after a
// 40-byte header when the compression is 3, the palette (B, G, R and a spare byte; 3 bytes
// with the 12-byte header), then the rows, each padded to a multiple of four bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace bmp {

using Bytes = std::vector<uint8_t>;

enum : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

struct TBmp {
    int32_t Width = 1;
    int32_t Height = 1; // below zero: the rows are stored top row first
    uint16_t Bits = 24;
    uint32_t Compression = Rgb;
    uint32_t HeaderSize = 40;      // 12, 40, 108 or 124
    std::vector<uint32_t> Palette; // 0xRRGGBB
    uint32_t ColorsUsed = 0;       // 0: the palette's length is written
    std::vector<uint32_t> Masks;   // red, green, blue (and alpha) masks
    Bytes Pixels;                  // the rows or the RLE stream, as stored
};

inline Bytes File(const TBmp& s) {
    Bytes info;
    if (s.HeaderSize == 12) {
        Put32(info, 12);
        Put16(info, uint32_t(s.Width));
        Put16(info, uint32_t(s.Height));
        Put16(info, 1);
        Put16(info, s.Bits);
    } else {
        Put32(info, s.HeaderSize);
        Put32(info, uint32_t(s.Width));
        Put32(info, uint32_t(s.Height));
        Put16(info, 1);
        Put16(info, s.Bits);
        Put32(info, s.Compression);
        Put32(info, uint32_t(s.Pixels.size()));
        Put32(info, 2835); // 72 dots per inch
        Put32(info, 2835);
        Put32(info, s.ColorsUsed ? s.ColorsUsed : uint32_t(s.Palette.size()));
        Put32(info, 0);
        if (s.HeaderSize > 40) {
            for (size_t i = 0; i < 4; ++i)
                Put32(info, i < s.Masks.size() ? s.Masks[i] : 0);
            Put32(info, 0x73524742); // 'sRGB'
        }
        info.resize(s.HeaderSize, 0);
    }
    Bytes extra;
    if (s.HeaderSize == 40 && s.Compression == BitFields)
        for (uint32_t m : s.Masks)
            Put32(extra, m);
    for (uint32_t c : s.Palette) {
        extra.push_back(uint8_t(c));
        extra.push_back(uint8_t(c >> 8));
        extra.push_back(uint8_t(c >> 16));
        if (s.HeaderSize != 12)
            extra.push_back(0);
    }
    const uint32_t offset = uint32_t(14 + info.size() + extra.size());
    Bytes file = {'B', 'M'};
    Put32(file, offset + uint32_t(s.Pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), extra.begin(), extra.end());
    file.insert(file.end(), s.Pixels.begin(), s.Pixels.end());
    return file;
}

// The stored rows of a picture of width x rows pixels, bottom row first unless topDown;
// value(x, y) (y = 0 the top row) is the palette index, or the pixel's bits (16 bits:
// the 16-bit word; 24 and 32 bits: 0xAARRGGBB, stored B, G, R and for 32 bits A).
inline Bytes Rows(int width, int rows, int bits, bool topDown,
                  const std::function<uint32_t(int, int)>& value) {
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    Bytes out;
    for (int r = 0; r < rows; ++r) {
        const int y = topDown ? r : rows - 1 - r;
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = value(x, y);
            if (bits < 8) {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                row[x / perByte] |= uint8_t(v << shift);
            } else {
                for (int i = 0; i < bits / 8; ++i)
                    row[size_t(x) * (bits / 8) + i] = uint8_t(v >> (8 * i));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A 24-bit bottom-up bitmap of the picture colour(x, y) = 0xRRGGBB, y = 0 the top row.
inline Bytes Picture24(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    TBmp s;
    s.Width = width;
    s.Height = height;
    s.Bits = 24;
    s.Pixels = Rows(width, height, 24, false, colour);
    return File(s);
}

inline QByteArray AsQBytes(const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

inline bool WriteFile(const QString& path, const Bytes& b) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(AsQBytes(b)) == qint64(b.size());
}

} // namespace bmp
