// tessarine --export and --thumbnail with no display at all: what they write, what they
// leave alone, and their statuses.
#include "OffscreenProgram.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

class OffscreenCommandsTest : public testing::Test {
protected:
    QTemporaryDir Folder;
    QString Path(const QString& name) const { return Folder.filePath(name); }
    TProgramRun Run(const QStringList& arguments) const {
        return RunTessarine(arguments, Folder.path());
    }
};

bool IsMagenta(QRgb p) {
    return (p & 0xFFFFFF) == 0xFF00FF;
}

// Whether cell (0..3) of the strip holds anything but the magenta background.
bool CellShowsSomething(const QImage& strip, int cell) {
    for (int y = 0; y < strip.height(); ++y)
        for (int x = cell * 128; x < (cell + 1) * 128; ++x)
            if (!IsMagenta(strip.pixel(x, y)))
                return true;
    return false;
}

TEST_F(OffscreenCommandsTest, ExportsEachSceneItCanAndNamesEachOneItCannot) {
    ASSERT_TRUE(WriteScene(Path("house.cgs"), {1, 2, 12}, {1}));
    ASSERT_TRUE(WriteScene(Path("empty.cgs"), {}));
    ASSERT_TRUE(WriteScene(Path("locked.cgs"), {3}));
    QFile junk(Path("junk.cgs"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write("no scene at all") > 0);
    junk.close();
    // A strip that may not be replaced: nobody has write permission on it.
    QFile locked(Path("locked.bmp"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly) && locked.write("old") == 3);
    locked.close();
    ASSERT_TRUE(locked.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray houseScene = ReadBytes(Path("house.cgs"));
    const QDateTime houseTime = QFileInfo(Path("house.cgs")).lastModified();

    const TProgramRun run =
        Run({"--export", "house.cgs", "junk.cgs", "locked.cgs", Path("empty.cgs")});
    EXPECT_EQ(run.Status, 1) << qPrintable(run.Err);
    EXPECT_EQ(run.Out, "house.bmp\n" + Path("empty.bmp") + "\n");
    EXPECT_TRUE(run.Err.contains("junk.cgs")) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("locked.bmp")) << qPrintable(run.Err);
    EXPECT_FALSE(QFileInfo::exists(Path("junk.bmp")));
    EXPECT_EQ(ReadBytes(Path("locked.bmp")), "old");

    const QImage house(Path("house.bmp"), "BMP");
    ASSERT_EQ(house.size(), QSize(512, 128));
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_TRUE(CellShowsSomething(house, cell)) << cell;
    const QImage empty(Path("empty.bmp"), "BMP");
    ASSERT_EQ(empty.size(), QSize(512, 128));
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_FALSE(CellShowsSomething(empty, cell)) << cell;

    // The scene file is read, never written.
    EXPECT_EQ(ReadBytes(Path("house.cgs")), houseScene);
    EXPECT_EQ(QFileInfo(Path("house.cgs")).lastModified(), houseTime);
}

TEST_F(OffscreenCommandsTest, AMistakenCommandIsAUsageError) {
    ASSERT_TRUE(WriteScene(Path("house.cgs"), {1}));
    const QStringList mistakes[] = {
        {"--export"},
        {"--thumbnail", "128", "house.cgs"},
        {"--thumbnail", "0", "house.cgs", "out.png"},
        {"--thumbnail", "big", "house.cgs", "out.png"},
        {"--thumbnail", "128", "house.cgs", "out.png", "more"},
    };
    for (const QStringList& arguments : mistakes) {
        const TProgramRun run = Run(arguments);
        EXPECT_EQ(run.Status, 2) << qPrintable(arguments.join(' '));
        EXPECT_TRUE(run.Err.contains("Usage")) << qPrintable(run.Err);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("out.png")));
}

TEST_F(OffscreenCommandsTest, AThumbnailShowsTheSceneFramedOnTransparency) {
    // One small cube far from the origin: framing brings it to the middle, filling it.
    ASSERT_TRUE(WriteScene(Path("cube.cgs"), {1, 12}, {1}));
    const struct {
        const char* Size;
        int Side;
    } sizes[] = {{"96", 96}, {"2000", 1024}};
    for (const auto& size : sizes) {
        const TProgramRun run = Run({"--thumbnail", size.Size, "cube.cgs", "cube.png"});
        ASSERT_EQ(run.Status, 0) << qPrintable(run.Err);
        const QImage thumbnail(Path("cube.png"), "PNG");
        ASSERT_EQ(thumbnail.size(), QSize(size.Side, size.Side)) << size.Size;
        ASSERT_TRUE(thumbnail.hasAlphaChannel());
        const int s = size.Side - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(s, 0), QPoint(0, s), QPoint(s, s)})
            EXPECT_EQ(qAlpha(thumbnail.pixel(corner)), 0) << size.Size;
        EXPECT_EQ(qAlpha(thumbnail.pixel(s / 2, s / 2)), 255) << size.Size;
        // Filled: the scene reaches near two opposite edges.
        int left = size.Side, right = -1;
        for (int y = 0; y < size.Side; ++y)
            for (int x = 0; x < size.Side; ++x)
                if (qAlpha(thumbnail.pixel(x, y)) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_LT(left, size.Side / 10) << size.Size;
        EXPECT_GT(right, size.Side * 9 / 10) << size.Size;
    }
}

TEST_F(OffscreenCommandsTest, AnEmptySceneGivesATransparentPictureAndANonSceneNone) {
    ASSERT_TRUE(WriteScene(Path("empty.cgs"), {}));
    TProgramRun run = Run({"--thumbnail", "64", "empty.cgs", "empty.png"});
    ASSERT_EQ(run.Status, 0) << qPrintable(run.Err);
    const QImage empty(Path("empty.png"), "PNG");
    ASSERT_EQ(empty.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0) << x << "," << y;

    QFile notes(Path("notes.cgs"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("shopping list") > 0);
    notes.close();
    run = Run({"--thumbnail", "64", "notes.cgs", "notes.png"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains("notes.cgs")) << qPrintable(run.Err);
    EXPECT_FALSE(QFileInfo::exists(Path("notes.png")));
    run = Run({"--thumbnail", "64", "missing.cgs", "missing.png"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_FALSE(QFileInfo::exists(Path("missing.png")));
}

// Where EGL has no surfaceless platform (here: no EGL vendor library at all), each command
// says so once and ends with status 1, writing nothing.
TEST_F(OffscreenCommandsTest, WithoutAnEglDisplayEachCommandSaysSoOnce) {
    ASSERT_TRUE(WriteScene(Path("house.cgs"), {1}));
    QProcessEnvironment noVendor;
    noVendor.insert("__EGL_VENDOR_LIBRARY_FILENAMES", Path("no-vendor.json"));
    const QStringList commands[] = {{"--export", "house.cgs"},
                                    {"--thumbnail", "64", "house.cgs", "house.png"}};
    for (const QStringList& arguments : commands) {
        const TProgramRun run = RunTessarine(arguments, Folder.path(), noVendor);
        EXPECT_EQ(run.Status, 1) << qPrintable(arguments.join(' '));
        EXPECT_EQ(run.Err.count("cannot draw without a display"), 1) << qPrintable(run.Err);
        EXPECT_TRUE(run.Out.isEmpty()) << qPrintable(run.Out);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("house.bmp")));
    EXPECT_FALSE(QFileInfo::exists(Path("house.png")));
}

} // namespace
