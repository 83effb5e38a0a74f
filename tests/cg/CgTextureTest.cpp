// Tests of TCGImage and TCGTexture without a GL context: sizing, pixels, bitmaps and the
// *.cgi reader and writer on files built byte by byte here.
#include "cg/CgTexture.h"
#include "cg/CgError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

// Writes v into the four bytes at `at`, lowest byte first, so 64 becomes 0x40, 0, 0, 0 as the
// header check below expects; b must already hold at + 4 bytes, because indexing does not grow the
// vector.
void PutInt32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// A texture file: the 128-byte header, then `rows` rows of `width` pixels, each pixel
// (x, y, 7, 255) as bytes R, G, B, A, so every pixel tells where it came from.
Bytes CgiFile(int32_t width, int32_t height, uint8_t flags, int32_t rows) {
    // The header is 128 zero bytes; width goes at offset 0, height at 4 and the flags byte at 8,
    // and every other header byte stays zero.
    Bytes b(128, 0);
    PutInt32(b, 0, width);
    PutInt32(b, 4, height);
    b[8] = flags;
    // rows may be smaller than height to build a file that stops early: CgiFile(8, 8, 0x03, 5)
    // holds 128 + 5 * 8 * 4 = 288 bytes, where a whole 8 x 8 file needs 384.
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Coordinates are cut to one byte, so they identify pixels only for sides up to 256; x
            // = 300 would be stored as 44.
            const uint8_t p[4] = {uint8_t(x), uint8_t(y), 7, 255};
            b.insert(b.end(), p, p + 4);
        }
    }
    return b;
}

Bytes CgiFile(int32_t width, int32_t height, uint8_t flags) {
    // The whole file, with as many rows as the header's height.
    return CgiFile(width, height, flags, height);
}

Bytes Cut(Bytes bytes, size_t size) {
    // Used here only to shorten; resize to a larger size would pad with zero bytes instead.
    bytes.resize(size);
    return bytes;
}

uint32_t Pixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Packs R, G, B, A from the low byte up, the order the file and the store keep them in; a is
    // widened to uint32_t first because 255 << 24 would overflow a signed int.
    return r | g << 8 | b << 16 | uint32_t(a) << 24;
}

// Gives each test a fresh temporary folder, removed with the fixture, plus helpers that write and
// read whole files in it.
class TextureFiles : public ::testing::Test {
protected:
    // Writes bytes to name inside Dir, replacing any file of that name, and returns the full path;
    // the QFile closes on return, so the bytes are on disk before a load reads them.
    std::string Write(const char* name, const Bytes& bytes) {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path.toStdString();
    }

    // Reads the whole file back as bytes, for comparing with what a save wrote.
    Bytes Read(const std::string& path) {
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        return Bytes(all.begin(), all.end());
    }

    QTemporaryDir Dir;
};

TEST_F(TextureFiles, PixmillFileLoadsAsA64By64RepeatingNearestTexture) {
    // Flags 0x03 set both wrap bits and neither filter bit; the file is 128 + 64 * 64 * 4 = 16512
    // bytes.
    Bytes file = CgiFile(64, 64, 0x03);
    ASSERT_EQ(file.size(), 16512u);
    // Checks the builder itself: width and height 64 in little-endian order, and flags 0x03 at
    // offset 8.
    const Bytes head = {0x40, 0, 0, 0, 0x40, 0, 0, 0, 0x03, 0, 0, 0};
    ASSERT_TRUE(std::equal(head.begin(), head.end(), file.begin()));

    TCGTexture t;
    t.LoadFromFile(Write("pix.cgi", file));
    EXPECT_EQ(t.Width(), 64);
    EXPECT_EQ(t.Height(), 64);
    EXPECT_EQ(t.Count(), 64 * 64);
    EXPECT_TRUE(t.WrapS());
    EXPECT_TRUE(t.WrapT());
    EXPECT_FALSE(t.MinLinear());
    EXPECT_FALSE(t.MagLinear());
    // Each pixel carries its own x and y, so a swapped axis or a flipped row would fail here.
    EXPECT_EQ(t.GetPixel(0, 0), Pixel(0, 0, 7, 255));
    EXPECT_EQ(t.GetPixel(63, 0), Pixel(63, 0, 7, 255));
    EXPECT_EQ(t.GetPixel(5, 63), Pixel(5, 63, 7, 255));
    // The 16384 pixel bytes after the header land in the store unchanged, so the file's first row
    // becomes store row 0.
    EXPECT_EQ(std::memcmp(t.Data(), file.data() + 128, 16384), 0);
}

TEST_F(TextureFiles, SmallerPictureLandsBottomLeftInARoundedStore) {
    TCGTexture t;
    // 100 x 50 rounds up to 128 x 64; the picture fills columns 0..99 of rows 0..49, and every
    // other pixel must stay zero.
    t.LoadFromFile(Write("odd.cgi", CgiFile(100, 50, 0x03)));
    ASSERT_EQ(t.Width(), 128);
    ASSERT_EQ(t.Height(), 64);
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 128; ++x) {
            const uint32_t expected = (x < 100 && y < 50) ? Pixel(x, y, 7, 255) : 0;
            ASSERT_EQ(t.GetPixel(x, y), expected) << x << "," << y;
        }
    }
}

// The cases map the low four bits in order: bit 0 WrapS, bit 1 WrapT, bit 2 MinLinear, bit 3
// MagLinear; 0x05 thus sets WrapS and MinLinear only, and 0xFA keeps just bits 1 and 3 of its low
// nibble.
TEST_F(TextureFiles, FlagsByteSetsTheFourSettings) {
    struct Case {
        uint8_t flags;
        bool wrapS, wrapT, minLinear, magLinear;
    } cases[] = {{0x0C, false, false, true, true},
                 {0x03, true, true, false, false},
                 {0x05, true, false, true, false},
                 {0xFA, false, true, false, true}}; // the high bits are ignored
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        TCGTexture t;
        // Every case rewrites the same file name, which Write replaces.
        t.LoadFromFile(Write("flags.cgi", CgiFile(2, 2, c.flags)));
        EXPECT_EQ(t.WrapS(), c.wrapS);
        EXPECT_EQ(t.WrapT(), c.wrapT);
        EXPECT_EQ(t.MinLinear(), c.minLinear);
        EXPECT_EQ(t.MagLinear(), c.magLinear);
    }
}

TEST_F(TextureFiles, FlagsByteIsWrittenBackAsItWasRead) {
    // All sixteen combinations of the four flag bits must come back unchanged in byte 8 of the
    // saved file.
    for (int flags = 0; flags < 16; ++flags) {
        SCOPED_TRACE(flags);
        TCGTexture t;
        t.LoadFromFile(Write("in.cgi", CgiFile(2, 2, uint8_t(flags))));
        const std::string path = Dir.filePath("out.cgi").toStdString();
        t.SaveToFile(path);
        const Bytes saved = Read(path);
        // Checked before indexing saved[8], so a short or empty save fails instead of reading past
        // the vector.
        ASSERT_GT(saved.size(), 8u);
        EXPECT_EQ(saved[8], flags);
    }
}

// A texture holding a loaded 4 x 4 picture, to show that failed loads leave it alone.
class FailedLoad : public TextureFiles {
protected:
    // Flags 0x0C turn both wraps off and both filters on, the opposite of a new texture's
    // defaults, so a failed load that reset the settings would be caught by ExpectUnchanged.
    void SetUp() override { Loaded.LoadFromFile(Write("good.cgi", CgiFile(4, 4, 0x0C))); }

    // Checks the size, the count, two of the flags and the far corner pixel of the 4 x 4 picture
    // from SetUp.
    void ExpectUnchanged() {
        EXPECT_EQ(Loaded.Width(), 4);
        EXPECT_EQ(Loaded.Height(), 4);
        EXPECT_EQ(Loaded.Count(), 16);
        EXPECT_FALSE(Loaded.WrapS());
        EXPECT_TRUE(Loaded.MagLinear());
        EXPECT_EQ(Loaded.GetPixel(3, 3), Pixel(3, 3, 7, 255));
    }

    // Loads the file and returns the error message, or "" when nothing was raised.
    template <class Error> std::string LoadError(const std::string& path) {
        // Only Error is caught; an exception of any other type escapes, and gtest reports it as a
        // failure of the test.
        try {
            Loaded.LoadFromFile(path);
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }

    TCGTexture Loaded;
};

// Each file falls short of the bytes its header asks for, and each must give this exact message
// naming the file, with the texture left as it was.
TEST_F(FailedLoad, TruncatedFilesRaiseTheReadError) {
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"inside the rows", CgiFile(8, 8, 0x03, 5)},
        {"one byte short", Cut(CgiFile(8, 8, 0x03), 128 + 8 * 8 * 4 - 1)},
        {"inside the header", Cut(CgiFile(8, 8, 0x03), 60)},
        {"empty", Bytes()},
        {"largest size but empty", CgiFile(1024, 1024, 0x03, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("short.cgi", c.bytes);
        EXPECT_EQ(LoadError<ECGInOutError>(path), "Read beyond end of file: " + path);
        ExpectUnchanged();
    }
}

// Zero, negative and over-1024 sides must all raise a format error; cases such as 1 << 30 squared,
// whose byte count overflows 32-bit arithmetic, must still be refused.
TEST_F(FailedLoad, ImpossibleSizesAreRefusedNamingTheFile) {
    struct Case {
        int32_t width, height;
    } cases[] = {{0, 64},        {64, 0},
                 {-1, 64},       {64, -5},
                 {INT32_MIN, 1}, {1025, 1},
                 {1, 1025},      {2048, 2048},
                 {16384, 16384}, {1 << 30, 1 << 30},
                 {INT32_MAX, 1}, {INT32_MAX, INT32_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The file holds enough bytes for a small picture; the header alone must decide.
        Bytes bytes = CgiFile(8, 8, 0x03);
        // Overwrites only the size fields, keeping the flags byte and the 256 pixel bytes of the 8
        // x 8 picture.
        PutInt32(bytes, 0, c.width);
        PutInt32(bytes, 4, c.height);
        const std::string path = Write("hostile.cgi", bytes);
        const std::string message = LoadError<ECGFormatError>(path);
        // Requires only that the path appear somewhere in the message, leaving its wording free.
        EXPECT_NE(message.find(path), std::string::npos) << message;
        ExpectUnchanged();
    }
}

TEST_F(FailedLoad, MissingFileRaisesTheOpenError) {
    const std::string path = Dir.filePath("absent.cgi").toStdString();
    // The open failure has its own message, distinct from the one for short files.
    EXPECT_EQ(LoadError<ECGInOutError>(path), "Cannot open file " + path);
    ExpectUnchanged();
}

// Only a regular file is read, checked once it is open: a pipe would wait for ever. A file
// that reports no size and never ends is read only as far as its header says.
TEST_F(FailedLoad, SpecialAndEndlessFilesAreRefusedWithoutWaiting) {
    const std::string pipe = Dir.filePath("pipe.cgi").toStdString();
    // Opening this named pipe for reading would block until a writer appears, and none ever does
    // here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(LoadError<ECGInOutError>(pipe), "Cannot open file " + pipe);
    const std::string folder = Dir.filePath("folder.cgi").toStdString();
    // A folder with a .cgi name must give the same open error as the pipe.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.cgi"));
    EXPECT_EQ(LoadError<ECGInOutError>(folder), "Cannot open file " + folder);
    ExpectUnchanged();

    const std::string endless = Dir.filePath("endless.cgi").toStdString();
    // Reached through a link with a .cgi name; the load must end in an error naming the link's
    // path.
    ASSERT_TRUE(QFile::link("/proc/self/pagemap", QString::fromStdString(endless)));
    EXPECT_NE(LoadError<ECGInOutError>(endless).find(endless), std::string::npos);
    ExpectUnchanged();
}

TEST_F(TextureFiles, SaveWritesTheDocumentedLayoutAndLoadsBack) {
    TCGTexture t;
    t.SetWidth(3); // rounds to 4
    t.SetHeight(2);
    // Fills all 8 pixels, with alpha 10 * x + y so that every pixel differs.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            t.SetPixel(x, y, Pixel(x, y, 200, uint8_t(10 * x + y)));
    // With WrapT and MinLinear left at their defaults, true and false, the flags byte comes to
    // 0x0A, bits 1 and 3.
    t.SetWrapS(false);
    t.SetMagLinear(true);
    const std::string path = Dir.filePath("saved.cgi").toStdString();
    t.SaveToFile(path);

    // Header alone with zero rows, then the 4 x 2 pixels appended as R, G, B, A, row 0 first.
    Bytes expected = CgiFile(4, 2, 0x0A, 0);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            for (uint8_t byte : {uint8_t(x), uint8_t(y), uint8_t(200), uint8_t(10 * x + y)})
                expected.push_back(byte);
    // Byte for byte over all 128 + 4 * 2 * 4 = 160 bytes.
    EXPECT_EQ(Read(path), expected);

    TCGTexture back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Width(), 4);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.WrapS(), false);
    EXPECT_EQ(back.WrapT(), true);
    EXPECT_EQ(back.MinLinear(), false);
    EXPECT_EQ(back.MagLinear(), true);
    ASSERT_EQ(back.Count(), t.Count());
    // Compares the whole store, Count pixels of four bytes each.
    EXPECT_EQ(std::memcmp(back.Data(), t.Data(), size_t(t.Count()) * 4), 0);
}

// Paths are native: a backslash is part of a folder's or file's name.
TEST_F(TextureFiles, BackslashInANativePathIsPartOfAName) {
    // One folder named a\b, not a folder a holding b.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("a\\b"));
    const std::string folder = Dir.filePath("a\\b").toStdString();
    // The '/' after a\b leads into that folder.
    Write("a\\b/pix.cgi", CgiFile(2, 2, 0x03));
    TCGTexture t;
    t.LoadFromFile(folder + "/pix.cgi");
    EXPECT_EQ(t.Width(), 2);
    // The backslash in copy\1.cgi must also stay part of the file name.
    t.SaveToFile(folder + "/copy\\1.cgi");
    EXPECT_TRUE(QFile::exists(Dir.filePath("a\\b/copy\\1.cgi")));
}

TEST_F(TextureFiles, UnwritableFileRaisesTheWriteError) {
    // The parent folders don't exist, so the file can't be created.
    const std::string path = Dir.filePath("no/such/folder/t.cgi").toStdString();
    TCGTexture t;
    try {
        t.SaveToFile(path);
        // Reached only if SaveToFile returned normally.
        ADD_FAILURE() << "no error raised";
    } catch (const ECGInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file " + path);
    }
}

// Zero and negative sizes become 1, 65 goes to 128, and 1 << 30, already a power, stays.
TEST(TextureSize, RoundsUpToAPowerOfTwo) {
    struct Case {
        int32_t requested, expected;
    } cases[] = {{64, 64}, {65, 128}, {0, 1}, {1, 1}, {-7, 1}, {3, 4}, {1 << 30, 1 << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        TCGTexture wide;
        wide.SetWidth(c.requested);
        EXPECT_EQ(wide.Width(), c.expected);
        TCGTexture tall; // width still 0, so the store stays empty
        tall.SetHeight(c.requested);
        EXPECT_EQ(tall.Height(), c.expected);
    }
    TCGTexture t;
    t.SetWidth(65);
    t.SetHeight(3);
    // 65 rounds to 128 and 3 to 4, so the store holds 512 pixels.
    EXPECT_EQ(t.Count(), 128 * 4);
}

TEST(TextureSize, SizesBeyondTheLargestPowerOfTwoAreRefused) {
    TCGTexture t;
    // 2^30 + 1 would round to 2^31, beyond int32_t, so it is refused rather than rounded.
    EXPECT_THROW(t.SetWidth((1 << 30) + 1), ECGError);
    EXPECT_THROW(t.SetHeight(INT32_MAX), ECGError);
    t.SetWidth(1 << 16);
    EXPECT_THROW(t.SetHeight(1 << 16), ECGError); // 2^32 pixels do not fit a count
    // The refused height leaves the earlier value 0 in place.
    EXPECT_EQ(t.Height(), 0);
}

TEST(TextureSize, NewTextureHasTheDefaultSettings) {
    TCGTexture t;
    EXPECT_EQ(t.Width(), 0);
    EXPECT_EQ(t.Height(), 0);
    // Four bytes per pixel, matching Pixel's packing.
    EXPECT_EQ(t.ElementSize(), 4);
    EXPECT_TRUE(t.WrapS());
    EXPECT_TRUE(t.WrapT());
    EXPECT_FALSE(t.MinLinear());
    EXPECT_FALSE(t.MagLinear());
}

TEST(Image, PixelsAreAddressedRowByRowFromTheBottom) {
    // TCGImage keeps the sizes it is given: 3 x 2 holds 6 pixels, not a rounded 4 x 2.
    TCGImage img;
    img.SetWidth(3);
    img.SetHeight(2);
    EXPECT_EQ(img.Count(), 6);
    img.SetPixel(2, 1, 0xAABBCCDD);
    EXPECT_EQ(img.GetPixel(2, 1), 0xAABBCCDDu);
    // Row 1 begins after row 0's 3 pixels of 4 bytes, at byte 12.
    EXPECT_EQ(img.PixelPtr(0, 1), img.Data() + 12);
    EXPECT_EQ(img.PixelPtr(2, 1)[0], 0xDD); // R is the low byte
    EXPECT_EQ(img.PixelPtr(2, 1)[3], 0xAA);
}

// The INT32_MAX pair and (0, INT32_MIN) give indices whose y * width + x overflows int32_t; each
// must still raise the out-of-bounds error.
TEST(Image, GetPixelOutsideTheStoreIsOutOfBounds) {
    TCGImage img;
    img.SetWidth(4);
    img.SetHeight(4);
    struct Case {
        int32_t x, y;
    } cases[] = {{0, 4}, {-1, 0}, {0, -1}, {16, 0}, {INT32_MAX, INT32_MAX}, {0, INT32_MIN}};
    for (const Case& c : cases) {
        try {
            img.GetPixel(c.x, c.y);
            // Reached only if GetPixel did not raise.
            ADD_FAILURE() << c.x << "," << c.y;
        } catch (const ECGError& e) {
            EXPECT_STREQ(e.what(), "Array index out of bounds.");
        }
    }
}

TEST(Image, WideningAFilledImageKeepsEachRowsLeadingPixels) {
    TCGImage img;
    img.SetWidth(2);
    img.SetHeight(3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x)
            img.SetPixel(x, y, Pixel(x, y, 1, 1));
    // Widening moves the rows apart: if the store were resized as one flat run, pixel (0, 1) at
    // index 2 would show up at (2, 0).
    img.SetWidth(5);
    ASSERT_EQ(img.Count(), 15);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(img.GetPixel(x, y), Pixel(x, y, 1, 1));
    // Narrowing to 1 keeps column 0 of each row.
    img.SetWidth(1);
    ASSERT_EQ(img.Count(), 3);
    for (int32_t y = 0; y < 3; ++y)
        EXPECT_EQ(img.GetPixel(0, y), Pixel(0, y, 1, 1));
}

TEST(ColorIntToPixel, PutsRedInTheLowByteAndTheAlphaOnTop) {
    // 0x0080FF gives red 0xFF, green 0x80 and blue 0, so the integer holds red in its low byte.
    EXPECT_EQ(ColorIntToPixel(0x0080FF, 255), Pixel(0xFF, 0x80, 0x00, 255));
    EXPECT_EQ(ColorIntToPixel(0x123456, 7), Pixel(0x56, 0x34, 0x12, 7));
    // Only the low byte of the blue part counts.
    EXPECT_EQ(ColorIntToPixel(int32_t(0xFF000000u) | 0x010203, 0), Pixel(3, 2, 1, 0));
}

TEST(Bitmap, ToBitmapPutsImageRowZeroAtTheBottom) {
    TCGImage img;
    img.SetWidth(3);
    img.SetHeight(4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 3; ++x)
            img.SetPixel(x, y, y == 0 ? Pixel(255, 0, 0, 0) : Pixel(0, 255, 0, 128));
    // Row 0 (red) must end up at bitmap row 3, the bottom of four; the expectations use qRgb,
    // whose alpha is 255, so source alphas 0 and 128 both read back opaque.
    const QImage bmp = img.ToBitmap();
    ASSERT_EQ(bmp.size(), QSize(3, 4));
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(bmp.pixel(x, 3), qRgb(255, 0, 0)) << x;
        for (int32_t r = 0; r < 3; ++r)
            EXPECT_EQ(bmp.pixel(x, r), qRgb(0, 255, 0)) << x << "," << r;
    }
}

TEST(Bitmap, FromBitmapPutsTheTopRowLastAndMakesEveryPixelOpaque) {
    QImage bmp(2, 3, QImage::Format_ARGB32);
    // Both the fill's alpha of 10 and the corner's alpha of 0 must become 255 in the image.
    bmp.fill(qRgba(0, 0, 255, 10));
    bmp.setPixel(0, 0, qRgba(255, 0, 0, 0));
    bmp.setPixel(1, 2, qRgb(1, 2, 3));
    TCGImage img;
    img.FromBitmap(bmp);
    ASSERT_EQ(img.Width(), 2);
    ASSERT_EQ(img.Height(), 3);
    // Bitmap (0, 0), the top left, becomes image row 2 of 3, and bitmap row 2 becomes image row 0.
    EXPECT_EQ(img.GetPixel(0, 2), Pixel(255, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(1, 0), Pixel(1, 2, 3, 255));
    EXPECT_EQ(img.GetPixel(1, 1), Pixel(0, 0, 255, 255));
    // And back again: the same upright picture.
    const QImage again = img.ToBitmap();
    EXPECT_EQ(again.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(again.pixel(1, 2), qRgb(1, 2, 3));
}

TEST(Bitmap, TextureFromAnOddBitmapLeavesTheExtraPixelsTransparentBlack) {
    QImage bmp(3, 3, QImage::Format_RGB32);
    bmp.fill(qRgb(9, 9, 9));
    TCGTexture t;
    // 3 x 3 rounds up to 4 x 4.
    t.FromBitmap(bmp);
    ASSERT_EQ(t.Width(), 4);
    ASSERT_EQ(t.Height(), 4);
    // Bitmap row r goes to texture row 3 - r, so the bitmap fills rows 1..3, columns 0..2.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(t.GetPixel(x, y), (x < 3 && y >= 1) ? Pixel(9, 9, 9, 255) : 0u)
                << x << "," << y;
}
} // namespace
