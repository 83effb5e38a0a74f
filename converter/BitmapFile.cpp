// Strict reading of Windows bitmap files (*.bmp). The headers are checked, and the pixel
// rows (or the RLE stream) are known to lie whole inside the file, before any pixel is
// looked up; nothing is ever taken from outside the file or from memory left unset.
#include "converter/BitmapFile.h"

#include "cg/SafeFile.h"

#include <QFile>

#include <algorithm>
#include <bit>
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

bool KnownHeaderSize(uint32_t size) {
    for (uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (size == known)
            return true;
    return false;
}

// Colour masks exist from the 40-byte header on; the 64-byte header of the other system
// uses the same method numbers for other compressions.
bool CompressionFits(uint32_t compression, int bits, uint32_t headerSize) {
    switch (compression) {
    case CompressNone:
        return true;
    case CompressRle8:
        return bits == 8 && headerSize != 12;
    case CompressRle4:
        return bits == 4 && headerSize != 12;
    case CompressMasks:
        return (bits == 16 || bits == 32) && headerSize != 12 && headerSize != 64;
    default:
        return false;
    }
}

// A masked channel scaled to 0..255: a 5-bit 31 is 255, as is an 8-bit 255.
uint8_t Channel(uint32_t value, uint32_t mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint64_t top = mask >> shift; // all ones when the mask is contiguous
    const uint64_t v = (value & mask) >> shift;
    return uint8_t((v * 255 + top / 2) / top);
}

// The RLE stream: pairs of bytes. A count above zero repeats the second byte (RLE8) or its
// two nibbles in turn, high nibble first (RLE4). A zero count is an escape: 0 ends the row,
// 1 ends the picture, 2 moves right and up by the next two bytes, 3 and more are that many
// literal pixels, padded to an even number of bytes. Rows run from the bottom up (from the
// top down in a top-down file); pixels beyond the right edge are dropped. The stream must
// end the picture, or fill its last row, within the file.
std::vector<uint8_t> DecodeRle(const uchar* p, const uchar* end, int64_t width, int64_t height,
                               bool rle4) {
    std::vector<uint8_t> indices(size_t(width * height), 0); // skipped pixels: entry 0
    int64_t x = 0, row = 0;                                  // row 0 is the first stored row
    auto put = [&](int64_t count, const uchar* literal, uchar repeated) {
        if (x < width) {
            uint8_t* line = indices.data() + row * width;
            const int64_t n = std::min(count, width - x);
            for (int64_t i = 0; i < n; ++i) {
                const uchar b = literal ? literal[rle4 ? i / 2 : i] : repeated;
                line[x + i] = rle4 ? uchar(i % 2 == 0 ? b >> 4 : b & 0x0F) : b;
            }
        }
        x += count;
    };

    while (row < height) {
        if (end - p < 2) {
            if (row == height - 1 && x >= width)
                break; // the last row is full: nothing is missing
            throw EBitmapError(CutShort);
        }
        const uchar count = p[0], second = p[1];
        p += 2;
        if (count > 0) {
            put(count, nullptr, second);
        } else if (second == 0) {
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
            put(second, p, 0);
            p += padded;
        }
    }
    return indices;
}
} // namespace

TBitmapPicture::TBitmapPicture(const QByteArray& bytes) : FBytes(bytes) {
    const auto* data = reinterpret_cast<const uchar*>(FBytes.constData());
    const int64_t size = FBytes.size();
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
    uint32_t compression = CompressNone;
    int64_t colorsUsed = 0;
    int entrySize = 4; // B, G, R and a spare byte
    if (infoSize == 12) {
        FWidth = U16(info + 4);
        FHeight = U16(info + 6);
        FBits = U16(info + 10);
        entrySize = 3;
    } else {
        FWidth = int32_t(U32(info + 4));
        const int64_t height = int32_t(U32(info + 8));
        FTopDown = height < 0;
        FHeight = height < 0 ? -height : height;
        FBits = U16(info + 14);
        compression = U32(info + 16);
        colorsUsed = U32(info + 32);
    }

    if (FBits != 1 && FBits != 4 && FBits != 8 && FBits != 16 && FBits != 24 && FBits != 32)
        throw EBitmapError("bitmaps of " + Str(FBits) + " bits per pixel cannot be read");
    if (!CompressionFits(compression, FBits, infoSize))
        throw EBitmapError("its compression (method " + Str(compression) + ") at " + Str(FBits) +
                           " bits per pixel cannot be read");
    if (FWidth < 1 || FHeight < 1)
        throw EBitmapError("its picture size " + Str(FWidth) + " x " + Str(FHeight) +
                           " holds no pixel");
    if (FWidth * FHeight > MaxBitmapPixels)
        throw EBitmapError("its picture of " + Str(FWidth) + " x " + Str(FHeight) +
                           " pixels is larger than this program reads");

    int64_t offset = FileHeaderSize + infoSize;
    if (FBits == 16 || FBits == 32) {
        // Without masks: 5-5-5 in 16 bits, 8-8-8 in 32; with them, after a 40-byte header
        // or inside a longer one.
        const uint32_t plain[2][3] = {{0x7C00, 0x03E0, 0x001F}, {0xFF0000, 0xFF00, 0xFF}};
        std::copy_n(plain[FBits == 32], 3, FMasks);
        if (compression == CompressMasks) {
            const uchar* masks = info + 40;
            if (infoSize == 40) {
                offset += 12;
                if (offset > size)
                    throw EBitmapError(CutShort);
            }
            for (int i = 0; i < 3; ++i)
                FMasks[i] = U32(masks + 4 * i);
        }
    }
    if (FBits <= 8) {
        const int64_t most = int64_t(1) << FBits;
        const int64_t entries = colorsUsed == 0 || infoSize == 12 ? most : colorsUsed;
        if (entries > most)
            throw EBitmapError("its palette of " + Str(entries) + " colours is longer than " +
                               Str(FBits) + " bits per pixel allow");
        if (offset + entries * entrySize > size)
            throw EBitmapError(CutShort);
        FPalette.assign(size_t(most), qRgb(0, 0, 0));
        for (int64_t i = 0; i < entries; ++i) {
            const uchar* e = data + offset + i * entrySize;
            FPalette[size_t(i)] = qRgb(e[2], e[1], e[0]);
        }
        offset += entries * entrySize;
    }
    // The pixels start where the file header says, but never inside the headers or the
    // palette: a smaller offset is taken to mean right after them.
    FDataOffset = std::max<int64_t>(offset, U32(data + 10));
    if (FDataOffset > size)
        throw EBitmapError(CutShort);

    if (compression == CompressRle4 || compression == CompressRle8) {
        FIndices = DecodeRle(data + FDataOffset, data + size, FWidth, FHeight,
                             compression == CompressRle4);
        FBytes.clear();
        return;
    }
    FStride = (FWidth * FBits + 31) / 32 * 4;
    if (FDataOffset + FStride * FHeight > size)
        throw EBitmapError(CutShort);
}

QRgb TBitmapPicture::FromMasks(uint32_t value) const {
    return qRgb(Channel(value, FMasks[0]), Channel(value, FMasks[1]), Channel(value, FMasks[2]));
}

QRgb TBitmapPicture::Pixel(int x, int y) const {
    const int64_t stored = FTopDown ? y : FHeight - 1 - y; // rows as the file stores them
    if (!FIndices.empty())
        return FPalette[FIndices[size_t(stored * FWidth + x)]];
    const auto* row =
        reinterpret_cast<const uchar*>(FBytes.constData()) + FDataOffset + stored * FStride;
    switch (FBits) {
    case 1:
        return FPalette[row[x / 8] >> (7 - x % 8) & 1];
    case 4:
        return FPalette[row[x / 2] >> (x % 2 ? 0 : 4) & 0x0F];
    case 8:
        return FPalette[row[x]];
    case 16:
        return FromMasks(U16(row + 2 * x));
    case 24: {
        const uchar* p = row + 3 * x;
        return qRgb(p[2], p[1], p[0]);
    }
    default:
        return FromMasks(U32(row + 4 * x));
    }
}

TBitmapPicture LoadBitmapFile(const QString& path) {
    return LoadBitmapFile(QFile::encodeName(path).toStdString());
}

TBitmapPicture LoadBitmapFile(const std::string& path) {
    TRegularFile file(path);
    switch (file.State()) {
    case TRegularFile::TState::Missing:
        throw EBitmapError("the file cannot be found");
    case TRegularFile::TState::NotRegular:
        throw EBitmapError("it is not a plain file");
    case TRegularFile::TState::CannotOpen:
        throw EBitmapError("the file cannot be opened");
    case TRegularFile::TState::Open:
        break;
    }
    // The size reported is a first check only: a file under /proc says 0 and never ends.
    const char* const TooLarge = "the file is larger than this program reads";
    if (file.Size() > MaxBitmapFileBytes)
        throw EBitmapError(TooLarge);
    QByteArray bytes;
    if (!file.ReadUpTo(size_t(MaxBitmapFileBytes), bytes))
        throw EBitmapError("the file cannot be read");
    if (bytes.size() > MaxBitmapFileBytes)
        throw EBitmapError(TooLarge);
    return TBitmapPicture(bytes);
}
