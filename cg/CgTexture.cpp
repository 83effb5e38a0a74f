// TCGImage (RGBA pixels, row 0 at the bottom) and TCGTexture (OpenGL 2D texture, *.cgi files).
#include "cg/CgTexture.h"

#include "cg/CgError.h"
#include "cg/CgUtils.h"
#include "cg/SafeFile.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {
// Four bytes per pixel, in the order R, G, B, A.
constexpr int32_t PixelSize = 4;
// Files begin with a 128-byte header: width and height as little-endian 32-bit integers at bytes 0
// and 4, flags at byte 8.
constexpr int HeaderSize = 128;
// Raised by each upload in Enable and read by TextureUploads.
int UploadCount = 0;

// Bits of header byte 8; FileBytes sets them and LoadFromFile reads them back.
enum : uint8_t { FlagWrapS = 1, FlagWrapT = 2, FlagMinLinear = 4, FlagMagLinear = 8 };

// The smallest power of two at least n; anything up to 1 gives 1.
int64_t RoundUpToPowerOfTwo(int64_t n) {
    // Example: 100 gives 128, 64 stays 64, and 0 or a negative number gives 1.
    int64_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

int32_t ReadInt32LE(const uint8_t* p) {
    // Byte 0 is the lowest: bytes 40 00 00 00 read as 64.
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24);
}

void WriteInt32LE(uint8_t* p, int32_t v) {
    // The inverse of ReadInt32LE: byte i takes bits 8i to 8i + 7.
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(uint32_t(v) >> (8 * i));
}

struct FileCloser {
    // Lets FilePtr close the stream when it goes out of scope.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void ReadExactly(TRegularFile& file, void* buffer, size_t size, const std::string& path) {
    // A short read, at end of file or on an error, is reported as reading beyond the end.
    if (file.Read(buffer, size) != int64_t(size))
        throw ECGInOutError("Read beyond end of file: " + path);
}

// Refuses a header whose size cannot be a picture, or is larger than the largest one
// allowed, before anything is allocated.
void CheckStoredSize(int32_t width, int32_t height, const std::string& path) {
    // Both sides must lie in 1 ... MaxTextureFileSide, so a zero or negative size from a damaged
    // header is refused too.
    const bool valid =
        width >= 1 && height >= 1 && width <= MaxTextureFileSide && height <= MaxTextureFileSide;
    if (!valid)
        throw ECGFormatError("Invalid texture size " + std::to_string(width) + " x " +
                             std::to_string(height) + " in file " + path);
}
} // namespace

uint32_t ColorIntToPixel(int32_t color, uint8_t alpha) {
    // Only the low three bytes of color are kept and alpha goes on top: color 0x332211 with alpha
    // 255 gives 0xFF332211.
    const uint32_t c = uint32_t(color);
    return (c & 0xFF) | (c & 0xFF00) | (c & 0xFF0000) | uint32_t(alpha) << 24;
}

// ---- TCGImage ----

TCGImage::TCGImage() : TDArray(PixelSize) {}

void TCGImage::SetWidth(int32_t w) {
    // Only a negative width is refused here; the store is resized only once the image holds rows.
    if (w < 0)
        throw ECGError(CGIndexOutOfBounds);
    const int32_t oldWidth = FWidth;
    FWidth = w;
    // An empty image or an unchanged width needs no pixels moved; the width alone is recorded.
    if (FHeight == 0 || w == oldWidth)
        return;
    // An image that already holds rows keeps the leading pixels of each row.
    const int64_t count = int64_t(w) * FHeight;
    if (count > std::numeric_limits<int32_t>::max())
        throw ECGError(CGIndexOutOfBounds);
    const size_t keep = size_t(std::min(w, oldWidth)) * PixelSize;
    // When widening, the store grows first and rows move from the top one down, since each row's
    // new place lies at or past its old one: in a 2 x 2 image made 4 wide, row 1 moves from byte 8
    // to byte 16 before row 0 is touched.
    if (w > oldWidth) {
        SetCount(int32_t(count));
        for (int32_t y = FHeight - 1; y >= 0; --y)
            std::memmove(PixelPtr(0, y), Data() + size_t(y) * oldWidth * PixelSize, keep);
    } else {
        // When narrowing, rows move from the bottom up, each to a place at or before its old one,
        // and the store shrinks only after.
        for (int32_t y = 0; y < FHeight; ++y)
            std::memmove(PixelPtr(0, y), Data() + size_t(y) * oldWidth * PixelSize, keep);
        SetCount(int32_t(count));
    }
}

void TCGImage::SetHeight(int32_t h) {
    // The product is taken in 64 bits so a count past int32 is caught, not wrapped.
    const int64_t count = int64_t(h) * FWidth;
    if (h < 0 || count > std::numeric_limits<int32_t>::max())
        throw ECGError(CGIndexOutOfBounds);
    SetCount(int32_t(count));
    FHeight = h;
}

uint32_t TCGImage::GetPixel(int32_t x, int32_t y) const {
    // Only the flat index is checked: in a 4-wide image, (4, 0) is pixel (0, 1).
    const int64_t index = int64_t(x) + int64_t(y) * FWidth;
    if (index < 0 || index >= Count())
        throw ECGError(CGIndexOutOfBounds);
    uint32_t p;
    GetItem(int32_t(index), &p);
    return p;
}

void TCGImage::SetPixel(int32_t x, int32_t y, uint32_t p) {
    const int64_t index = int64_t(x) + int64_t(y) * FWidth;
    if (index < 0 || index >= std::numeric_limits<int32_t>::max())
        throw ECGError(CGIndexOutOfBounds);
    SetItem(int32_t(index), &p);
}

uint8_t* TCGImage::PixelPtr(int32_t x, int32_t y) {
    // Rows are Width pixels apart, with no padding between them.
    return Data() + (ptrdiff_t(x) + ptrdiff_t(y) * FWidth) * PixelSize;
}

void TCGImage::AdoptPixels(int32_t width, int32_t height, std::vector<uint8_t>&& pixels) {
    AdoptStore(std::move(pixels), width * height);
    FWidth = width;
    FHeight = height;
}

const uint8_t* TCGImage::PixelPtr(int32_t x, int32_t y) const {
    return Data() + (ptrdiff_t(x) + ptrdiff_t(y) * FWidth) * PixelSize;
}

QImage TCGImage::ToBitmap() const {
    QImage bitmap(FWidth, FHeight, QImage::Format_RGB32);
    for (int32_t y = 0; y < FHeight; ++y) {
        // Image row y goes to bitmap line Height - 1 - y, turning the bottom-up image upright.
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(FHeight - 1 - y));
        for (int32_t x = 0; x < FWidth; ++x) {
            const uint8_t* p = PixelPtr(x, y);
            // qRgb makes an opaque pixel; the image's alpha byte is not read.
            line[x] = qRgb(p[0], p[1], p[2]);
        }
    }
    return bitmap;
}

void TCGImage::FromBitmap(const QImage& bitmap) {
    // Converting to RGB32 first lets every line be read as QRgb whatever the bitmap's format.
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    // SetWidth and SetHeight are virtual, so on a TCGTexture the image takes the rounded sizes
    // here.
    SetWidth(source.width());
    SetHeight(source.height());
    // A texture rounds its sizes up; pixels beyond the bitmap's edge are transparent black.
    for (int32_t y = 0; y < FHeight; ++y) {
        const bool inRow = y < source.height();
        const auto* line = inRow ? reinterpret_cast<const QRgb*>(source.constScanLine(y)) : nullptr;
        for (int32_t x = 0; x < FWidth; ++x) {
            uint32_t p = 0;
            if (inRow && x < source.width()) {
                const QRgb c = line[x];
                // Red goes in the low byte, blue in the third, alpha 255 on top.
                p = ColorIntToPixel(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16, 255);
            }
            // Bitmap row y is stored as image row FHeight - 1 - y, the flip that ToBitmap undoes.
            SetPixel(x, FHeight - 1 - y, p);
        }
    }
}

// ---- TCGTexture ----

TCGTexture::TCGTexture() = default;

void TCGTexture::SetWidth(int32_t w) {
    // 1 << 30 is the largest power of two an int32 holds; any larger width would round up past it.
    if (w > (1 << 30))
        throw ECGError(CGIndexOutOfBounds);
    TCGImage::SetWidth(int32_t(RoundUpToPowerOfTwo(w)));
    // Any size change marks the pixels for upload at the next Enable.
    FStale = true;
}

void TCGTexture::SetHeight(int32_t h) {
    if (h > (1 << 30))
        throw ECGError(CGIndexOutOfBounds);
    TCGImage::SetHeight(int32_t(RoundUpToPowerOfTwo(h)));
    FStale = true;
}

void TCGTexture::SetWrapS(bool repeat) {
    FWrapS = repeat;
    FStale = true;
}

void TCGTexture::SetWrapT(bool repeat) {
    FWrapT = repeat;
    FStale = true;
}

void TCGTexture::SetMinLinear(bool linear) {
    FMinLinear = linear;
    FStale = true;
}

void TCGTexture::SetMagLinear(bool linear) {
    FMagLinear = linear;
    FStale = true;
}

void TCGTexture::Enable() {
    // A zero name means no texture object yet: a new one is made, and everything must be uploaded
    // to it.
    GLuint name = FName.Current();
    if (name == 0) {
        name = FName.Make();
        FStale = true;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // Settings and pixels are sent only when something changed since the last upload, so an
    // unchanged texture costs one bind per Enable.
    if (FStale) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, FWrapS ? GL_REPEAT : GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, FWrapT ? GL_REPEAT : GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FMinLinear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FMagLinear ? GL_LINEAR : GL_NEAREST);
        // Internal format 4 keeps all four components; the store's rounded Width and Height,
        // powers of two, are passed.
        glTexImage2D(GL_TEXTURE_2D, 0, 4, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, Data());
        ++UploadCount;
        FStale = name == 0; // without a context nothing was kept
    }
    // The texture environment belongs to the context, not the texture object, so it is set on
    // every call; MODULATE multiplies texel colours by the incoming colour.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLfloat(GL_MODULATE));
    glEnable(GL_TEXTURE_2D);
}

void TCGTexture::LoadFromFile(const std::string& path) {
    TRegularFile file(path);
    if (!file.IsOpen())
        throw ECGInOutError("Cannot open file " + path);

    uint8_t header[HeaderSize];
    // A file shorter than the header fails here with ECGInOutError.
    ReadExactly(file, header, HeaderSize, path);
    const int32_t width = ReadInt32LE(header);
    const int32_t height = ReadInt32LE(header + 4);
    const uint8_t flags = header[8];
    CheckStoredSize(width, height, path);

    // A file that says it is short is refused before the store is allocated.
    const int64_t rowBytes = int64_t(width) * PixelSize;
    // When the file reports its size, the header and all rows must fit: a 64 x 64 picture needs
    // 128 + 64 * 256 = 16,512 bytes.
    if (file.Size() > 0 && file.Size() - HeaderSize < rowBytes * height)
        throw ECGInOutError("Read beyond end of file: " + path);

    // The rows are read aside first, so a failed read leaves the texture as it was.
    const int64_t storeWidth = RoundUpToPowerOfTwo(width);
    // The store is allocated at the rounded sizes and zeroed; a 100 x 60 picture gets a 128 x 64
    // store, each file row placed at the start of a 512-byte store row.
    std::vector<uint8_t> store(size_t(storeWidth * RoundUpToPowerOfTwo(height) * PixelSize));
    for (int32_t y = 0; y < height; ++y)
        ReadExactly(file, store.data() + y * storeWidth * PixelSize, size_t(rowBytes), path);

    // The rows read become the store: a large picture is never held twice.
    AdoptPixels(int32_t(storeWidth), int32_t(RoundUpToPowerOfTwo(height)), std::move(store));
    // FStale is set here as well, since AdoptPixels bypasses SetWidth and SetHeight.
    FStale = true;
    // The flags are applied only after the pixels are in, so a failed read leaves them as they
    // were too.
    SetWrapS(flags & FlagWrapS);
    SetWrapT(flags & FlagWrapT);
    SetMinLinear(flags & FlagMinLinear);
    SetMagLinear(flags & FlagMagLinear);
}

std::string TCGTexture::FileBytes() const {
    // Bytes 9 to 127 of the header stay zero.
    std::string bytes(HeaderSize, '\0');
    auto* header = reinterpret_cast<uint8_t*>(bytes.data());
    // Width and Height are the stored, rounded sizes, so a saved file holds the whole store.
    WriteInt32LE(header, Width());
    WriteInt32LE(header + 4, Height());
    header[8] = uint8_t((FWrapS ? FlagWrapS : 0) | (FWrapT ? FlagWrapT : 0) |
                        (FMinLinear ? FlagMinLinear : 0) | (FMagLinear ? FlagMagLinear : 0));
    const size_t storeBytes = size_t(Width()) * size_t(Height()) * PixelSize;
    if (storeBytes > 0)
        bytes.append(reinterpret_cast<const char*>(Data()), storeBytes);
    return bytes;
}

void TCGTexture::SaveToFile(const std::string& path) const {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw ECGInOutError("Cannot write file " + path);
    const std::string bytes = FileBytes();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing flushes; a failed flush is a failed write too.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed)
        throw ECGInOutError("Cannot write file " + path);
}

int TextureUploads() {
    return UploadCount;
}

void DisableTexturing() {
    glDisable(GL_TEXTURE_2D);
}
