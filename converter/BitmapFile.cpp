// Strict reading of Windows bitmap files (*.bmp). The headers are checked here, and the
// pixel rows are known to lie whole inside the file before the toolkit decodes them: its
// reader fills the rows that a cut file lacks with whatever memory held. RLE files are
// decoded here, because the toolkit leaves the pixels that an RLE stream skips unset.
#include "converter/BitmapFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace {
constexpr int64_t FileHeaderSize = 14;
// The largest file read: the largest picture at 32 bits per pixel, with room for headers.
constexpr int64_t MaxBitmapFileBytes = MaxBitmapPixels * 4 + 65536;

enum : uint32_t { CompressNone = 0, CompressRle8 = 1, CompressRle4 = 2, CompressMasks = 3 };

const char* const CutShort = "the file ends before the picture does";

uint16_t U16(const uchar* p) {
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t U32(const uchar* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string Str(int64_t v) {
    return std::to_string(v);
}

// Where the parts of a bitmap file lie, from its headers.
struct TLayout {
    int64_t Width = 0;
    int64_t Height = 0; // rows, positive
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = CompressNone;
    int64_t PaletteOffset = 0;
    int64_t PaletteEntries = 0;
    int EntrySize = 4;      // B, G, R and a spare byte; 3 bytes with the 12-byte header
    int64_t DataOffset = 0; // the first byte of the pixel rows or of the RLE stream
};

bool KnownHeaderSize(uint32_t size) {
    for (uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (size == known)
            return true;
    return false;
}

bool CompressionFits(uint32_t compression, int bits) {
    switch (compression) {
    case CompressNone:
        return true;
    case CompressRle8:
        return bits == 8;
    case CompressRle4:
        return bits == 4;
    case CompressMasks:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

TLayout ReadLayout(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int64_t size = bytes.size();
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        throw EBitmapError("it is not a Windows bitmap");
    if (size < FileHeaderSize + 4)
        throw EBitmapError(CutShort);
    const uint32_t infoSize = U32(data + FileHeaderSize);
    if (!KnownHeaderSize(infoSize))
        throw EBitmapError("its bitmap header of " + Str(infoSize) + " bytes is of no known kind");
    if (size < FileHeaderSize + infoSize)
        throw EBitmapError(CutShort);

    const uchar* info = data + FileHeaderSize;
    TLayout l;
    int64_t colorsUsed = 0;
    if (infoSize == 12) {
        l.Width = U16(info + 4);
        l.Height = U16(info + 6);
        l.Bits = U16(info + 10);
        l.EntrySize = 3;
    } else {
        l.Width = int32_t(U32(info + 4));
        const int64_t height = int32_t(U32(info + 8));
        l.TopDown = height < 0;
        l.Height = height < 0 ? -height : height;
        l.Bits = U16(info + 14);
        l.Compression = U32(info + 16);
        colorsUsed = U32(info + 32);
    }

    if (l.Bits != 1 && l.Bits != 4 && l.Bits != 8 && l.Bits != 16 && l.Bits != 24 && l.Bits != 32)
        throw EBitmapError("bitmaps of " + Str(l.Bits) + " bits per pixel cannot be read");
    if (!CompressionFits(l.Compression, l.Bits))
        throw EBitmapError("its compression (method " + Str(l.Compression) + ") at " + Str(l.Bits) +
                           " bits per pixel cannot be read");
    if (l.Width < 1 || l.Height < 1)
        throw EBitmapError("its picture size " + Str(l.Width) + " x " + Str(l.Height) +
                           " holds no pixel");
    if (l.Width * l.Height > MaxBitmapPixels)
        throw EBitmapError("its picture of " + Str(l.Width) + " x " + Str(l.Height) +
                           " pixels is larger than this program reads");

    // Colour masks follow a 40-byte header; the longer headers hold them.
    int64_t offset = FileHeaderSize + infoSize;
    if (infoSize == 40 && l.Compression == CompressMasks)
        offset += 12;
    if (l.Bits <= 8) {
        const int64_t most = int64_t(1) << l.Bits;
        l.PaletteEntries = colorsUsed == 0 ? most : colorsUsed;
        if (l.PaletteEntries > most)
            throw EBitmapError("its palette of " + Str(l.PaletteEntries) +
                               " colours is longer than " + Str(l.Bits) + " bits per pixel allow");
        l.PaletteOffset = offset;
        offset += l.PaletteEntries * l.EntrySize;
    }
    if (offset > size)
        throw EBitmapError(CutShort);
    // The rows start where the file header says, but never inside the headers or the palette
    // (the toolkit's reader does the same with a smaller offset).
    l.DataOffset = std::max<int64_t>(offset, U32(data + 10));
    if (l.DataOffset > size)
        throw EBitmapError(CutShort);
    return l;
}

QVector<QRgb> ReadPalette(const QByteArray& bytes, const TLayout& l) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + l.PaletteOffset;
    QVector<QRgb> table(l.PaletteEntries);
    for (int64_t i = 0; i < l.PaletteEntries; ++i, p += l.EntrySize)
        table[i] = qRgb(p[2], p[1], p[0]);
    return table;
}

// The RLE stream: pairs of bytes. A count above zero repeats the second byte (RLE8) or its
// two nibbles in turn (RLE4). A zero count is an escape: 0 ends the row, 1 ends the picture,
// 2 moves right and up by the next two bytes, 3 and more are that many literal pixels,
// padded to an even number of bytes. Rows run from the bottom up; pixels beyond the right
// edge are dropped. The stream must end the picture, or fill its last row, within the file.
QImage DecodeRle(const QByteArray& bytes, const TLayout& l) {
    QImage image(int(l.Width), int(l.Height), QImage::Format_Indexed8);
    if (image.isNull())
        throw EBitmapError("its picture of " + Str(l.Width) + " x " + Str(l.Height) +
                           " pixels does not fit in memory");
    image.setColorTable(ReadPalette(bytes, l));
    image.fill(0u);

    const bool rle4 = l.Compression == CompressRle4;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + l.DataOffset;
    const auto* end = reinterpret_cast<const uchar*>(bytes.constData()) + bytes.size();
    int64_t x = 0, row = 0;
    // Pixel i of a run or literal: the high nibble comes first in RLE4.
    auto indexOf = [rle4](const uchar* src, int64_t i, uchar repeated, bool literal) -> uchar {
        const uchar b = literal ? src[rle4 ? i / 2 : i] : repeated;
        return rle4 ? uchar(i % 2 == 0 ? b >> 4 : b & 0x0F) : b;
    };
    auto put = [&](int64_t count, const uchar* src, uchar repeated, bool literal) {
        if (row < l.Height && x < l.Width) {
            uchar* line = image.scanLine(int(l.TopDown ? row : l.Height - 1 - row));
            const int64_t n = std::min(count, l.Width - x);
            for (int64_t i = 0; i < n; ++i)
                line[x + i] = indexOf(src, i, repeated, literal);
        }
        x += count;
    };

    while (row < l.Height) {
        if (end - p < 2) {
            if (row == l.Height - 1 && x >= l.Width)
                break; // the last row is full: nothing is missing
            throw EBitmapError(CutShort);
        }
        const uchar count = p[0], second = p[1];
        p += 2;
        if (count > 0) {
            put(count, nullptr, second, false);
            continue;
        }
        if (second == 0) {
            x = 0;
            ++row;
        } else if (second == 1) {
            break;
        } else if (second == 2) {
            if (end - p < 2)
                throw EBitmapError(CutShort);
            x += p[0];
            row += p[1];
            p += 2;
        } else {
            const int64_t literalBytes = rle4 ? (second + 1) / 2 : second;
            const int64_t padded = literalBytes + literalBytes % 2;
            if (end - p < padded)
                throw EBitmapError(CutShort);
            put(second, p, 0, true);
            p += padded;
        }
    }
    return image;
}
} // namespace

QImage DecodeBitmap(const QByteArray& bytes) {
    const TLayout l = ReadLayout(bytes);
    if (l.Compression == CompressRle4 || l.Compression == CompressRle8)
        return DecodeRle(bytes, l);

    const int64_t stride = (l.Width * l.Bits + 31) / 32 * 4;
    if (l.DataOffset + stride * l.Height > bytes.size())
        throw EBitmapError(CutShort);
    QImage image;
    if (!image.loadFromData(bytes, "BMP") || image.width() != l.Width || image.height() != l.Height)
        throw EBitmapError("its picture cannot be decoded");
    return image;
}

QImage LoadBitmapFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        throw EBitmapError(info.exists() ? "it is not a plain file" : "the file cannot be found");
    if (info.size() > MaxBitmapFileBytes)
        throw EBitmapError("the file is larger than this program reads");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EBitmapError("the file cannot be opened");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EBitmapError("the file cannot be read");
    return DecodeBitmap(bytes);
}
