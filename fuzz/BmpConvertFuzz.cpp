// Fuzz target: any byte string as a *.bmp file must be read or refused with EBitmapError,
// and a picture read must stretch into a whole, opaque 64 x 64 texture.
#include "cg/CgTexture.h"
#include "converter/BitmapFile.h"
#include "converter/Converter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage thumb;
    try {
        const TBitmapPicture picture(bytes);
        if (picture.Width() < 1 || picture.Height() < 1)
            __builtin_trap();
        thumb = ThumbnailFrom(picture);
    } catch (const EBitmapError&) {
        return 0;
    }
    TCGTexture texture;
    texture.FromBitmap(thumb);
    if (texture.Width() != ThumbSize || texture.Height() != ThumbSize ||
        texture.Count() != ThumbSize * ThumbSize)
        __builtin_trap();
    // Every pixel is opaque.
    for (int32_t i = 0; i < texture.Count(); ++i)
        if (texture.Data()[i * 4 + 3] != 255)
            __builtin_trap();
    return 0;
}
