// Converting folders of bitmaps into texture files, checked on the bytes of the files written:
// listing and order, the file layout, the stretch, repeated runs, a broken bitmap among good
// ones, links, read-only and long-named textures, a texture that cannot be written whole,
// and the rest after each file.
#include "converter/Converter.h"
#include "cg/FileUtils.h"

#include "BmpBuilder.h"
#include "cg/CgError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ostream>

// Names in failure messages as text.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
using bmp::Bytes;

// Returns an empty vector when the file cannot be opened, so size and content checks fail instead
// of reading past the end.
Bytes ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    return Bytes(all.begin(), all.end());
}

// Pixel (x, row) of a texture file as 0xRRGGBB, row 0 the bottom row; and its alpha.
uint32_t FileColour(const Bytes& file, int x, int row) {
    // A texture is a 128-byte head, then rows of 64 pixels, 4 bytes each: red, green, blue, then
    // alpha. For example, (0, 63) starts at 128 + 63 × 64 × 4 = 16256.
    const size_t at = 128 + (size_t(row) * 64 + x) * 4;
    return uint32_t(file[at]) << 16 | uint32_t(file[at + 1]) << 8 | file[at + 2];
}
uint8_t FileAlpha(const Bytes& file, int x, int row) {
    return file[128 + (size_t(row) * 64 + x) * 4 + 3];
}

// Every test gets a fresh temporary folder, which is removed together with the fixture.
class ConvertFolder : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir(Dir.path()).filePath(name); }

    void Write(const QString& name, const Bytes& bytes) {
        ASSERT_TRUE(bmp::WriteFile(Path(name), bytes));
    }

    // Every entry of the folder, sorted: shows what was written and that nothing was left.
    QStringList Entries() const {
        return QDir(Dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    // Lists, sorts ignoring case and converts without resting between files, as the form does.
    // When a vector is given, it also collects each name announced through Converting.
    qsizetype ConvertAll(std::vector<QString>* converting = nullptr) {
        QStringList names = ListBitmapFiles(Dir.path());
        SortWithoutCase(names);
        TConvertSteps steps;
        steps.Pause = std::chrono::milliseconds(0);
        if (converting)
            steps.Converting = [converting](const QString& name) { converting->push_back(name); };
        return ConvertFiles(Dir.path(), names, steps);
    }

    QTemporaryDir Dir;
};

uint32_t Grey(int, int) {
    return 0x808080;
}

TEST_F(ConvertFolder, ListsTheBitmapsAndConvertsThemInOrderWithoutRegardToCase) {
    Write("b.bmp", bmp::Picture24(8, 8, Grey));
    Write("A.bmp", bmp::Picture24(8, 8, Grey));
    Write("notes.txt", {'h', 'i'});
    // A folder whose name ends in .bmp is not listed, so the count stays at 2.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.bmp"));

    const qsizetype found = ListBitmapFiles(Dir.path()).size();
    EXPECT_EQ(FoundCaption(found), "2 files found to convert.");

    // The first name shown comes before any texture is written; A.cgi is there before b.bmp.
    std::vector<QString> converting;
    std::vector<QStringList> textures;
    QStringList names = ListBitmapFiles(Dir.path());
    SortWithoutCase(names);
    TConvertSteps steps;
    steps.Pause = std::chrono::milliseconds(0);
    // Snapshots the textures each time a name is announced. An empty first snapshot shows that the
    // announcement comes before that file's texture is written.
    steps.Converting = [&](const QString& name) {
        converting.push_back(name);
        textures.push_back(QDir(Dir.path()).entryList({"*.cgi"}, QDir::Files, QDir::Name));
    };
    const qsizetype converted = ConvertFiles(Dir.path(), names, steps);

    EXPECT_EQ(converting, (std::vector<QString>{"A.bmp", "b.bmp"}));
    EXPECT_EQ(textures, (std::vector<QStringList>{{}, {"A.cgi"}}));
    EXPECT_EQ(ConvertedCaption(converted), "2 files converted");
    EXPECT_EQ(Entries(),
              (QStringList{"A.bmp", "A.cgi", "b.bmp", "b.cgi", "folder.bmp", "notes.txt"}));
}

// A pipe is never read (it could wait for ever), but it is listed and stops the run with
// its name, rather than being left out without a word.
TEST_F(ConvertFolder, APipeNamedAsABitmapIsCountedAndStopsTheRunWithItsName) {
    Write("a.bmp", bmp::Picture24(8, 8, Grey));
    // A pipe named b.bmp sits between the two good bitmaps in sort order, so a.bmp is converted
    // and z.bmp never is.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.bmp")).constData(), 0600), 0);
    Write("z.bmp", bmp::Picture24(8, 8, Grey));
    EXPECT_EQ(FoundCaption(ListBitmapFiles(Dir.path()).size()), "3 files found to convert.");
    try {
        ConvertAll();
        FAIL() << "the pipe was converted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot convert pipe.bmp: it is not a plain file.");
    }
    EXPECT_EQ(Entries(), (QStringList{"a.bmp", "a.cgi", "pipe.bmp", "z.bmp"}));
}

TEST(ConvertTexts, CaptionsSortingAndTextureNames) {
    // Zero has its own wording without a full stop; other counts end with one.
    EXPECT_EQ(FoundCaption(0), "No files found to convert");
    EXPECT_EQ(FoundCaption(12), "12 files found to convert.");
    EXPECT_EQ(ConvertingCaption("A.bmp"), "Converting A.bmp");
    EXPECT_EQ(ConvertedCaption(0), "0 files converted");

    QStringList names = {"b.bmp", "C.BMP", "a2.bmp", "A.bmp", "a.bmp"};
    SortWithoutCase(names);
    // Case is ignored, and the two names that are equal apart from case come out A.bmp before
    // a.bmp, as in the input.
    EXPECT_EQ(names, (QStringList{"A.bmp", "a.bmp", "a2.bmp", "b.bmp", "C.BMP"}));

    // Only the last extension is replaced, whatever its case.
    EXPECT_EQ(TextureFileName("PHOTO.BMP"), "PHOTO.cgi");
    EXPECT_EQ(TextureFileName("a.b.bmp"), "a.b.cgi");
}

TEST_F(ConvertFolder, StretchesEveryPictureOnto64By64KeepingTheTopLeftPixel) {
    // Each source pixel tells where it came from: red = x, green = y, blue = 77 or, at the
    // top-left pixel only, 200.
    auto colour = [](int x, int y) {
        return uint32_t(x % 256) << 16 | uint32_t(y % 256) << 8 | (x == 0 && y == 0 ? 200 : 77);
    };
    // Wider, narrower and equal sizes, a single pixel, and a picture only two rows high all go
    // through the same mapping.
    const QSize sizes[] = {{200, 100}, {64, 64}, {10, 7}, {640, 480}, {1, 1}, {300, 2}};
    for (const QSize size : sizes) {
        const int w = size.width(), h = size.height();
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Write("pic.bmp", bmp::Picture24(w, h, colour));
        ConvertBitmapFile(Dir.path(), "pic.bmp");

        const Bytes file = ReadAll(Path("pic.cgi"));
        // Every texture is 16512 bytes, whatever the size of its source.
        ASSERT_EQ(file.size(), 16512u);
        // The head is these nine bytes followed by zeros up to byte 128.
        const Bytes head = {0x40, 0, 0, 0, 0x40, 0, 0, 0, 0x03};
        EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin()));
        EXPECT_TRUE(
            std::all_of(file.begin() + 9, file.begin() + 128, [](uint8_t b) { return !b; }));
        // x = 0 and row 63 always map to source (0, 0), whose blue is 200, so this pixel is
        // checked on its own.
        EXPECT_EQ(FileColour(file, 0, 63), colour(0, 0)) << "top-left pixel";

        int wrong = 0;
        for (int row = 0; row < 64; ++row) {
            for (int x = 0; x < 64; ++x) {
                // Nearest source pixel by truncation, with the texture's row 63 as the picture's
                // top row. For a 200 × 100 picture, x = 10 gives 2000 / 64 = 31, and row 63 gives
                // sy = 0.
                const int sx = x * w / 64, sy = (63 - row) * h / 64;
                if (FileColour(file, x, row) != colour(sx, sy) || FileAlpha(file, x, row) != 255)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels not taken from their source pixel, or not opaque";
    }
}

TEST_F(ConvertFolder, PaletteIndicesBeyondAShortPaletteAreBlack) {
    bmp::TBmp s;
    s.Width = 2;
    s.Height = 1;
    s.Bits = 8;
    s.Palette = {0x00FF00, 0x0000FF};
    // Each row is padded to 4 bytes. The second pixel uses index 5, which is beyond the two-colour
    // palette.
    s.Pixels = {1, 5, 0, 0};
    Write("short.bmp", bmp::File(s));
    ConvertBitmapFile(Dir.path(), "short.bmp");
    const Bytes file = ReadAll(Path("short.cgi"));
    ASSERT_EQ(file.size(), 16512u);
    EXPECT_EQ(FileColour(file, 0, 0), 0x0000FFu);
    // Texture x = 63 maps to source x = 63 × 2 / 64 = 1, the pixel with index 5. It comes out
    // black and still opaque.
    EXPECT_EQ(FileColour(file, 63, 0), 0u);
    EXPECT_EQ(FileAlpha(file, 63, 0), 255);
}

TEST_F(ConvertFolder, ConvertingTwiceOverwritesWithTheSameBytesAndKeepsPermissions) {
    Write("A.bmp", bmp::Picture24(200, 100, [](int x, int y) { return uint32_t(x * 1000 + y); }));
    bmp::TBmp rle;
    rle.Width = 4;
    rle.Height = 3;
    rle.Bits = 8;
    rle.Compression = bmp::Rle8;
    rle.Palette = {0x112233, 0xFF0000};
    rle.Pixels = {0, 2, 3, 1, 1, 1, 0, 1}; // a move leaves pixels unset
    Write("b.bmp", bmp::File(rle));
    ASSERT_EQ(ConvertAll(), 2);
    const Bytes a = ReadAll(Path("A.cgi")), b = ReadAll(Path("b.cgi"));
    ASSERT_EQ(a.size(), 16512u);

    // Replaces the first texture with 100 other bytes and mode 0640. The second run must rewrite
    // the same bytes and leave that mode as it was.
    Write("A.cgi", Bytes(100, 0x5A));
    QFile::setPermissions(Path("A.cgi"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_EQ(ConvertAll(), 2);
    EXPECT_EQ(ReadAll(Path("A.cgi")), a);
    EXPECT_EQ(ReadAll(Path("b.cgi")), b);
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(Path("A.cgi")) & modeBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(Entries(), (QStringList{"A.bmp", "A.cgi", "b.bmp", "b.cgi"}));
}

TEST_F(ConvertFolder, ABrokenBitmapStopsTheRunAtItAndWritesNothingForIt) {
    const Bytes good = bmp::Picture24(5, 5, Grey);
    Write("a.bmp", good);
    // One byte short of a good bitmap.
    Write("b.bmp", Bytes(good.begin(), good.end() - 1));
    Write("c.bmp", good);

    std::vector<QString> converting;
    try {
        ConvertAll(&converting);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot convert b.bmp: the file ends before the picture does.");
    }
    // b.bmp is announced before it fails; c.bmp is never reached.
    EXPECT_EQ(converting, (std::vector<QString>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(ReadAll(Path("a.cgi")).size(), 16512u);
    // Neither b.cgi nor any temporary file is left behind.
    EXPECT_EQ(Entries(), (QStringList{"a.bmp", "a.cgi", "b.bmp", "c.bmp"}));
}

// A link planted where the temporary file could be expected (the hidden name beside the
// texture with the process id) is never written through; a linked texture stays a link
// whose target gets the texture.
TEST_F(ConvertFolder, LinksAreFollowedOnlyToTheTextureAndNeverWrittenThrough) {
    Write("A.bmp", bmp::Picture24(8, 8, Grey));
    Write("B.bmp", bmp::Picture24(8, 8, Grey));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("real"));
    Write("real/B.cgi", Bytes(10, 0x5A));
    ASSERT_TRUE(QFile::link(Path("real/B.cgi"), Path("B.cgi")));
    Write("victim.txt", Bytes(5, 'v'));
    // Plants, for each texture, a link from the hidden name ".<texture>.pixmill-<pid>.tmp" to
    // victim.txt.
    for (const char* texture : {"A.cgi", "B.cgi"})
        ASSERT_TRUE(QFile::link(Path("victim.txt"), Path(QString(".") + texture + ".pixmill-" +
                                                         QString::number(getpid()) + ".tmp")));

    ASSERT_EQ(ConvertAll(), 2);
    EXPECT_EQ(ReadAll(Path("victim.txt")), Bytes(5, 'v'));
    EXPECT_EQ(ReadAll(Path("A.cgi")).size(), 16512u);
    EXPECT_TRUE(QFileInfo(Path("B.cgi")).isSymLink()) << "the link itself stays";
    // Both sources are the same grey 8 × 8 picture, so the link's target must hold the same bytes
    // as A.cgi.
    EXPECT_EQ(ReadAll(Path("real/B.cgi")), ReadAll(Path("A.cgi")));
}

TEST_F(ConvertFolder, AReadOnlyTextureIsNotReplacedAndTheErrorNamesIt) {
    Write("A.bmp", bmp::Picture24(8, 8, Grey));
    const Bytes old(100, 0x5A);
    Write("A.cgi", old);
    // 0444 makes the texture read-only.
    ASSERT_EQ(chmod(QFile::encodeName(Path("A.cgi")).constData(), 0444), 0);
    try {
        ConvertBitmapFile(Dir.path(), "A.bmp");
        FAIL() << "no error";
    } catch (const ECGInOutError& e) {
        // The error names the full texture path and the system's reason on a second line.
        EXPECT_EQ(e.what(),
                  "Cannot write file " + Path("A.cgi").toStdString() + "\nPermission denied");
    }
    EXPECT_EQ(ReadAll(Path("A.cgi")), old);
    EXPECT_EQ(Entries(), (QStringList{"A.bmp", "A.cgi"}));
}

// The longest name a file may have (255 bytes) leaves no room for a temporary name made
// from it.
TEST_F(ConvertFolder, ABitmapWithALongNameIsConverted) {
    // 251 n's plus ".bmp" make 255 bytes.
    const QString stem(251, 'n');
    Write(stem + ".bmp", bmp::Picture24(8, 8, Grey));
    ASSERT_EQ(ConvertAll(), 1);
    EXPECT_EQ(ReadAll(Path(stem + ".cgi")).size(), 16512u);
    EXPECT_EQ(Entries(), (QStringList{stem + ".bmp", stem + ".cgi"}));
}

// A disk that fills while a texture is written, made by the process's file size limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Old{};
    void (*OldHandler)(int) = nullptr;
};

TEST_F(ConvertFolder, ATextureThatCannotBeWrittenWholeLeavesTheOldOneAsItWas) {
    Write("A.bmp", bmp::Picture24(8, 8, Grey));
    const Bytes old(16512, 0x5A);
    Write("A.cgi", old);
    {
        // 5000 bytes is less than a texture's 16512, so the write cannot finish. The block ends
        // the limit before the checks read files.
        FileSizeLimit full(5000);
        EXPECT_THROW(ConvertBitmapFile(Dir.path(), "A.bmp"), ECGInOutError);
    }
    EXPECT_EQ(ReadAll(Path("A.cgi")), old);
    // The old texture keeps its bytes, and no partial or temporary file is left.
    EXPECT_EQ(Entries(), (QStringList{"A.bmp", "A.cgi"}));
}

TEST_F(ConvertFolder, RestsAfterEachFileWritten) {
    Write("a.bmp", bmp::Picture24(4, 4, Grey));
    Write("b.bmp", bmp::Picture24(4, 4, Grey));
    const QStringList names = {"a.bmp", "b.bmp"};

    TConvertSteps steps;
    // The default Pause is 50 ms.
    EXPECT_EQ(steps.Pause, std::chrono::milliseconds(50));
    std::vector<QStringList> texturesAtRest;
    // Called after each file is written. The snapshot shows the file's texture is already there at
    // its rest.
    steps.Wait = [&](std::chrono::milliseconds pause) {
        EXPECT_EQ(pause, std::chrono::milliseconds(50));
        texturesAtRest.push_back(QDir(Dir.path()).entryList({"*.cgi"}, QDir::Files, QDir::Name));
    };
    ConvertFiles(Dir.path(), names, steps);
    EXPECT_EQ(texturesAtRest, (std::vector<QStringList>{{"a.cgi"}, {"a.cgi", "b.cgi"}}));

    steps.Pause = std::chrono::milliseconds(0);
    texturesAtRest.clear();
    ConvertFiles(Dir.path(), names, steps);
    // With a zero Pause, Wait is never called.
    EXPECT_TRUE(texturesAtRest.empty());
}
} // namespace
