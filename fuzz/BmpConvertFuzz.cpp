// Fuzz target: any byte string as a *.bmp file must decode or be refused with EBitmapError,
// and a decoded picture must stretch into a whole 64 x 64 texture.
#include "cg/CgTexture.h"
#include "converter/BitmapFile.h"
#include "converter/Converter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage picture;
    try {
        picture = DecodeBitmap(bytes);
    } catch (const EBitmapError&) {
        return 0;
    }
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        __builtin_trap();
    TCGTexture texture;
    texture.FromBitmap(ThumbnailFrom(picture));
    if (texture.Width() != ThumbSize || texture.Height() != ThumbSize ||
        texture.Count() != ThumbSize * ThumbSize)
        __builtin_trap();
    // Every pixel is opaque.
    for (int32_t i = 0; i < texture.Count(); ++i)
        if (texture.Data()[i * 4 + 3] != 255)
            __builtin_trap();
    return 0;
}
