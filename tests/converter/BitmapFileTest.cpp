// Reading Windows bitmaps of every kind, built byte by byte here, and refusing files that
// are cut short or malformed.
#include "converter/BitmapFile.h"

#include "BmpBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {
using bmp::Bytes;
using bmp::TBmp;

// The picture most cases store: 3 x 2 pixels, an odd width so that rows are padded.
const uint32_t Six[6] = {0xFF0000, 0x00FF00, 0x0000FF,  // top row: red, green, blue
                         0xFFFFFF, 0x808080, 0x804020}; // bottom row: white, grey, brown
uint32_t SixColour(int x, int y) {
    return Six[x + 3 * y];
}
uint32_t SixIndex(int x, int y) {
    return uint32_t(x + 3 * y);
}
const std::vector<uint32_t> SixPalette(Six, Six + 6);

struct TKind {
    std::string Name;
    Bytes File;
    int Width, Height;
    std::function<uint32_t(int, int)> Expected; // 0xRRGGBB, y = 0 the top row
    int Tolerance = 0;                          // per channel
};

TBmp Paletted(uint16_t bits, bool topDown = false) {
    TBmp s;
    s.Width = 3;
    s.Height = topDown ? -2 : 2;
    s.Bits = bits;
    s.Palette = SixPalette;
    s.Pixels = bmp::Rows(3, 2, bits, topDown, SixIndex);
    return s;
}

TBmp Direct(uint16_t bits, const std::function<uint32_t(int, int)>& value, bool topDown = false) {
    TBmp s;
    s.Width = 3;
    s.Height = topDown ? -2 : 2;
    s.Bits = bits;
    s.Pixels = bmp::Rows(3, 2, bits, topDown, value);
    return s;
}

// 5-bit and 6-bit channels of the 16-bit kinds, for the same six colours.
uint32_t Word555(int x, int y) {
    const uint32_t words[6] = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x4210, 0x4104};
    return words[x + 3 * y];
}
uint32_t Word565(int x, int y) {
    const uint32_t words[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x8410, 0x8204};
    return words[x + 3 * y];
}

std::vector<TKind> Kinds() {
    std::vector<TKind> kinds;
    auto add = [&](std::string name, const TBmp& s, int tolerance = 0) {
        kinds.push_back({std::move(name), bmp::File(s), 3, 2, SixColour, tolerance});
    };

    TBmp mono;
    mono.Width = 3;
    mono.Height = 2;
    mono.Bits = 1;
    mono.Palette = {0xFF0000, 0x0000FF};
    mono.Pixels = bmp::Rows(3, 2, 1, false, [](int x, int y) { return uint32_t(x + y) % 2; });
    auto monoColour = [](int x, int y) { return (x + y) % 2 ? 0x0000FFu : 0xFF0000u; };
    kinds.push_back({"1 bit", bmp::File(mono), 3, 2, monoColour});
    mono.HeaderSize = 12;
    kinds.push_back({"1 bit, 12-byte header", bmp::File(mono), 3, 2, monoColour});

    add("4 bits", Paletted(4));
    add("8 bits", Paletted(8));
    add("8 bits, top-down", Paletted(8, true));
    TBmp core8 = Paletted(8);
    core8.HeaderSize = 12;
    core8.Palette.resize(256, 0); // the 12-byte header has no colour count: always 256
    add("8 bits, 12-byte header", core8);

    // Bottom row: literal run of 3, end of row; top row: three runs of one; end of picture.
    TBmp rle8 = Paletted(8);
    rle8.Compression = bmp::Rle8;
    rle8.Pixels = {0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 1};
    add("8 bits, RLE8", rle8);
    // Bottom row: literal 3 pixels in two bytes; top row: a run of 0,1 then a run of 2.
    TBmp rle4 = Paletted(4);
    rle4.Compression = bmp::Rle4;
    rle4.Pixels = {0, 3, 0x34, 0x50, 0, 0, 2, 0x01, 1, 0x20, 0, 1};
    add("4 bits, RLE4", rle4);

    TBmp s555 = Direct(16, Word555);
    // The 5 and 6-bit channels are scaled to 8 bits: 31 is 255.
    add("16 bits, 5-5-5", s555, 4);
    TBmp s565 = Direct(16, Word565);
    s565.Compression = bmp::BitFields;
    s565.Masks = {0xF800, 0x07E0, 0x001F};
    add("16 bits, 5-6-5 masks", s565, 4);

    add("24 bits", Direct(24, SixColour));
    add("24 bits, top-down", Direct(24, SixColour, true));
    TBmp core24 = Direct(24, SixColour);
    core24.HeaderSize = 12;
    add("24 bits, 12-byte header", core24);
    TBmp v4 = Direct(24, SixColour);
    v4.HeaderSize = 108;
    add("24 bits, 108-byte header", v4);

    // The fourth byte of a plain 32-bit pixel is unused; an alpha channel is dropped.
    add("32 bits", Direct(32, [](int x, int y) { return 0x5A000000 | SixColour(x, y); }));
    TBmp masks32 = Direct(32, SixColour, true);
    masks32.Compression = bmp::BitFields;
    masks32.Masks = {0xFF0000, 0xFF00, 0xFF};
    add("32 bits, masks, top-down", masks32);
    TBmp alpha =
        Direct(32, [](int x, int y) { return uint32_t(x * 0x40) << 24 | SixColour(x, y); });
    alpha.HeaderSize = 124;
    alpha.Compression = bmp::BitFields;
    alpha.Masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    add("32 bits, 124-byte header with alpha", alpha);

    // RLE8 on 4 x 3 with a move and an early end of row: the pixels the stream skips are
    // palette entry 0; a run longer than the row is cut at its edge.
    TBmp skips;
    skips.Width = 4;
    skips.Height = 3;
    skips.Bits = 8;
    skips.Compression = bmp::Rle8;
    skips.Palette = {0x112233, 0, 0, 0, 0, 0xFF0000, 0x00FF00, 0x0000FF};
    skips.Pixels = {1, 5, 0, 2, 2, 1, 1, 6, 0, 0, 9, 7, 0, 1};
    const uint32_t skipped[3][4] = {{0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}, // top
                                    {0x112233, 0x112233, 0x112233, 0x00FF00},
                                    {0xFF0000, 0x112233, 0x112233, 0x112233}};
    kinds.push_back({"8 bits, RLE8 with a move", bmp::File(skips), 4, 3,
                     [skipped](int x, int y) { return skipped[y][x]; }});

    // RLE4 literal runs of every length from 3 to 10 pixels, odd and even, each followed
    // in its row by a run of two (15, 14): the literal's bytes are padded to an even count,
    // and the run only lands right when exactly those bytes were skipped.
    for (int n = 3; n <= 10; ++n) {
        TBmp literal;
        literal.Width = n + 2;
        literal.Height = 2;
        literal.Bits = 4;
        literal.Compression = bmp::Rle4;
        for (uint32_t i = 0; i < 16; ++i)
            literal.Palette.push_back(i * 0x111111);
        literal.Pixels = {0, uint8_t(n)};
        for (int i = 0; i < n; i += 2)
            literal.Pixels.push_back(uint8_t((i + 1) % 16 << 4 | (i + 2) % 16));
        if (literal.Pixels.size() % 2)
            literal.Pixels.push_back(0);
        const Bytes rest = {2, 0xFE, 0, 0, uint8_t(n + 2), 0xFE, 0, 1};
        literal.Pixels.insert(literal.Pixels.end(), rest.begin(), rest.end());
        kinds.push_back({"4 bits, RLE4 literal of " + std::to_string(n), bmp::File(literal), n + 2,
                         2, [n](int x, int y) {
                             const bool run = y == 0 || x >= n; // the top row is one run
                             const int from = y == 0 ? 0 : n;
                             const int index = run ? ((x - from) % 2 ? 14 : 15) : (x + 1) % 16;
                             return uint32_t(index) * 0x111111;
                         }});
    }
    return kinds;
}

bool Near(QRgb got, uint32_t expected, int tolerance) {
    return std::abs(qRed(got) - int(expected >> 16 & 0xFF)) <= tolerance &&
           std::abs(qGreen(got) - int(expected >> 8 & 0xFF)) <= tolerance &&
           std::abs(qBlue(got) - int(expected & 0xFF)) <= tolerance;
}

TEST(BitmapFile, ReadsEveryKindPixelForPixel) {
    for (const TKind& kind : Kinds()) {
        SCOPED_TRACE(kind.Name);
        std::unique_ptr<TBitmapPicture> picture;
        ASSERT_NO_THROW(picture = std::make_unique<TBitmapPicture>(bmp::AsQBytes(kind.File)));
        ASSERT_EQ(picture->Width(), kind.Width);
        ASSERT_EQ(picture->Height(), kind.Height);
        for (int y = 0; y < kind.Height; ++y)
            for (int x = 0; x < kind.Width; ++x)
                EXPECT_TRUE(Near(picture->Pixel(x, y), kind.Expected(x, y), kind.Tolerance))
                    << "pixel " << x << ", " << y << " is " << std::hex << picture->Pixel(x, y)
                    << ", not " << kind.Expected(x, y);
    }
}

void SetU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

Bytes Cut(Bytes b, size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

TEST(BitmapFile, RefusesFilesCutShortOrMalformed) {
    const Bytes good = bmp::File(Direct(24, SixColour)); // 54-byte headers, 2 rows of 12
    auto with = [&good](size_t at, uint32_t v) {
        Bytes b = good;
        SetU32(b, at, v);
        return b;
    };
    TBmp rle8 = Paletted(8);
    rle8.Compression = bmp::Rle8;
    auto rleFile = [&rle8](Bytes stream) {
        TBmp s = rle8;
        s.Pixels = std::move(stream);
        return bmp::File(s);
    };
    TBmp wide = rle8;
    wide.Width = 100000;
    wide.Height = 100000;
    wide.Pixels = {0, 1};
    TBmp overlong = Paletted(8);
    overlong.ColorsUsed = 300;
    TBmp s565 = Direct(16, Word565);
    s565.Compression = bmp::BitFields;
    s565.Masks = {0xF800, 0x07E0, 0x001F};
    const Bytes masks16 = bmp::File(s565);
    TBmp twoBits = Paletted(8);
    twoBits.Bits = 2;
    twoBits.Palette.resize(4);

    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"another format", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'}},
        {"file header only", Bytes(good.begin(), good.begin() + 14)},
        {"info header cut", Bytes(good.begin(), good.begin() + 30)},
        {"header of 20 bytes", with(14, 20)},
        {"2 bits per pixel", bmp::File(twoBits)},
        {"RLE8 at 24 bits", with(30, bmp::Rle8)},
        {"JPEG compression", with(30, 4)},
        {"width 0", with(18, 0)},
        {"height 0", with(22, 0)},
        {"negative width", with(18, uint32_t(-3))},
        {"100000 x 100000", bmp::File(wide)},
        {"last padding byte missing", Cut(good, 1)},
        {"last row missing", Cut(good, 12)},
        {"pixel offset beyond the end", with(10, uint32_t(good.size() + 10))},
        {"palette cut", Cut(bmp::File(Paletted(8)), 8 + 12)},
        {"colour masks cut", Bytes(masks16.begin(), masks16.begin() + 60)},
        {"palette longer than 8 bits allow", bmp::File(overlong)},
        {"RLE8 cut in its last row", rleFile({0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1})},
        {"RLE8 cut in a literal run", rleFile({0, 3, 3, 4})},
        {"RLE8 cut in a move", rleFile({0, 2, 1})},
        {"RLE8 without its stream", rleFile({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(TBitmapPicture(bmp::AsQBytes(c.file)), EBitmapError);
    }
}

TEST(BitmapFile, LoadingSaysWhyAFileCannotBeRead) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    ASSERT_TRUE(folder.mkdir("folder.bmp"));
    const Bytes good = bmp::File(Direct(24, SixColour));
    ASSERT_TRUE(bmp::WriteFile(folder.filePath("cut.bmp"), Cut(good, 1)));
    ASSERT_TRUE(bmp::WriteFile(folder.filePath("good.bmp"), good));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.bmp")).constData(), 0600), 0);
    // A file that reports no size and never ends, and one that reports a size too large.
    ASSERT_TRUE(QFile::link("/proc/self/pagemap", folder.filePath("endless.bmp")));
    {
        QFile sparse(folder.filePath("sparse.bmp"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(qint64(1) << 30));
    }

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing.bmp", "the file cannot be found"},
        {"folder.bmp", "it is not a plain file"},
        {"pipe.bmp", "it is not a plain file"},
        {"endless.bmp", "the file is larger than this program reads"},
        {"sparse.bmp", "the file is larger than this program reads"},
        {"cut.bmp", "the file ends before the picture does"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadBitmapFile(folder.filePath(c.name));
            ADD_FAILURE() << "no error";
        } catch (const EBitmapError& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
    EXPECT_EQ(LoadBitmapFile(folder.filePath("good.bmp")).Pixel(2, 1), qRgb(0x80, 0x40, 0x20));
}
} // namespace
