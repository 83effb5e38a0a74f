// tessarine --export and --thumbnail with no display at all: what they write, what they
// leave alone, and their statuses.
#include "OffscreenProgram.h"

#include "scene/Cylinder.h"
#include "scene/ObjectTypes.h"
#include "scene/Sphere.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <map>
#include <utility>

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

// Textures are found beside the scene, then in the current folder; a scene whose texture
// is found nowhere is exported with that object in its colour and a warning naming the
// texture, and its thumbnail (a file manager's sandbox holds only the scene) is drawn all
// the same, without a word.
TEST_F(OffscreenCommandsTest, TexturesAreFoundAsTheWindowFindsThemAndAMissingOneIsNamed) {
    const std::string wall = "textures\\Mine\\wall.cgi"; // not in the starter library
    // The same cube, in the same colour, textured and not.
    SeedObjectColours(1);
    ASSERT_TRUE(WriteScene(Path("proj/house.cgs"), {1}, {1}, wall));
    SeedObjectColours(1);
    ASSERT_TRUE(WriteScene(Path("plain/house.cgs"), {1}));
    ASSERT_TRUE(QDir(Folder.path()).mkdir("gone"));
    ASSERT_TRUE(QFile::copy(Path("proj/house.cgs"), Path("gone/house.cgs")));

    TProgramRun run = Run({"--export", "proj/house.cgs", "gone/house.cgs", "plain/house.cgs"});
    ASSERT_EQ(run.Status, 0) << qPrintable(run.Err);
    EXPECT_EQ(run.Out, "proj/house.bmp\ngone/house.bmp\nplain/house.bmp\n");
    EXPECT_EQ(run.Err.count("warning"), 1) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.startsWith("tessarine: gone/house.cgs: warning: ")) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("\ntextures\\Mine\\wall.cgi: no such file\n"))
        << qPrintable(run.Err);
    const QByteArray textured = ReadBytes(Path("proj/house.bmp"));
    EXPECT_NE(textured, ReadBytes(Path("plain/house.bmp")));
    EXPECT_EQ(ReadBytes(Path("gone/house.bmp")), ReadBytes(Path("plain/house.bmp")));

    // The texture in the current folder serves a scene elsewhere that lacks it.
    ASSERT_TRUE(QDir(Folder.path()).mkpath("textures/Mine"));
    ASSERT_TRUE(QFile::copy(Path("proj/textures/Mine/wall.cgi"), Path("textures/Mine/wall.cgi")));
    run = Run({"--export", "gone/house.cgs"});
    ASSERT_EQ(run.Status, 0) << qPrintable(run.Err);
    EXPECT_EQ(run.Err, QString());
    EXPECT_EQ(ReadBytes(Path("gone/house.bmp")), textured);

    QTemporaryDir sandbox;
    ASSERT_TRUE(QFile::copy(Path("proj/house.cgs"), sandbox.filePath("thumbnail-source")));
    run = RunTessarine({"--thumbnail", "64", "thumbnail-source", "out.png"}, sandbox.path());
    ASSERT_EQ(run.Status, 0) << qPrintable(run.Err);
    EXPECT_EQ(run.Err, QString());
    const QImage thumbnail(sandbox.filePath("out.png"), "PNG");
    ASSERT_EQ(thumbnail.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(thumbnail.pixel(32, 32)), 255);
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

// A scene of spheres and teapots turned about, with what beside adds.
bool WriteTurnedScene(const QString& path, const std::function<void(TEditorState&)>& beside) {
    TEditorState state;
    ResetScene(state);
    for (int i = 0; i < 4; ++i) {
        CreateObject(state, i % 2 ? TypeTeapot : TypeSphere);
        TBaseObject& object = *state.Objects[size_t(state.ObjectCount)];
        object.Data.Position = MakeVec4(float(i * 30), float(i * i * 9), float(i * 5));
        object.Data.Rotation = MakeVec4(float(i * 40), 25, float(i * 70));
        object.Data.Size = MakeVec4(20, float(10 + i * 8), 14);
    }
    beside(state);
    return SaveSceneToFile(state, QFile::encodeName(path).toStdString()).Outcome ==
           TSaveOutcome::Saved;
}

// The thumbnail's size and alpha, and the part of it the scene covers.
QRect CoveredPart(const QImage& thumbnail, int side) {
    EXPECT_EQ(thumbnail.size(), QSize(side, side));
    EXPECT_TRUE(thumbnail.hasAlphaChannel());
    QRect covered;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x)
            if (qAlpha(thumbnail.pixel(x, y)) != 0)
                covered |= QRect(x, y, 1, 1);
    return covered;
}

// Framed: the scene reaches across the picture one way, within the margin of 4 %, and is
// centred the other way; a sphere seen at a slant fills far less of the picture than the
// box of its shape. Most scenes are framed on their objects' hull points. Beside the turned
// scene, a sphere of NaN radius draws nothing and gives no points; a cube far beyond the view
// is clipped away, so the scene is located by a first drawing framed on the shapes' boxes;
// both together (the sphere has no box) are measured by feedback. All three are framed as
// the scene alone is. A cylinder of negative radius, whose side GLU refuses to draw, leaves
// its hull points unsure, and its scene is located by drawing too.
TEST_F(OffscreenCommandsTest, AThumbnailShowsTheSceneFramedOnTransparency) {
    ASSERT_TRUE(WriteScene(Path("cube.cgs"), {TypeCube, TypeTeapot}, {TypeCube}));
    ASSERT_TRUE(WriteScene(Path("sphere.cgs"), {TypeSphere}));
    ASSERT_TRUE(WriteTurnedScene(Path("turned.cgs"), [](TEditorState&) {}));
    ASSERT_TRUE(WriteTurnedScene(Path("foreign.cgs"), [](TEditorState& state) {
        CreateObject(state, TypeSphere);
        dynamic_cast<TSphere&>(*state.Objects[size_t(state.ObjectCount)]).Radius =
            std::numeric_limits<float>::quiet_NaN();
    }));
    const auto far = [](TEditorState& state) {
        CreateObject(state, TypeCube);
        state.Objects[size_t(state.ObjectCount)]->SetXPos(1e30f);
    };
    ASSERT_TRUE(WriteTurnedScene(Path("far.cgs"), far));
    ASSERT_TRUE(WriteTurnedScene(Path("foreign and far.cgs"), [&](TEditorState& state) {
        CreateObject(state, TypeSphere);
        dynamic_cast<TSphere&>(*state.Objects[size_t(state.ObjectCount)]).Radius =
            std::numeric_limits<float>::quiet_NaN();
        far(state);
    }));
    ASSERT_TRUE(WriteTurnedScene(Path("refused.cgs"), [](TEditorState& state) {
        CreateObject(state, TypeCylinder);
        dynamic_cast<TCylinder&>(*state.Objects[size_t(state.ObjectCount)]).BottomRadius = -1;
    }));
    const struct {
        const char* Scene;
        const char* Size;
        int Side;
    } cases[] = {{"cube.cgs", "96", 96},
                 {"cube.cgs", "2000", 1024},
                 {"sphere.cgs", "40", 40},
                 {"turned.cgs", "96", 96},
                 {"foreign.cgs", "96", 96},
                 {"far.cgs", "96", 96},
                 {"foreign and far.cgs", "96", 96},
                 {"refused.cgs", "96", 96}};
    std::map<QString, QRect> framed;
    for (const auto& c : cases) {
        const QString name = QString("%1 at %2").arg(c.Scene, c.Size);
        const TProgramRun run = Run({"--thumbnail", c.Size, c.Scene, "out.png"});
        ASSERT_EQ(run.Status, 0) << qPrintable(run.Err);
        const QImage thumbnail(Path("out.png"), "PNG");
        const QRect covered = CoveredPart(thumbnail, c.Side);
        const int s = c.Side - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(s, 0), QPoint(0, s), QPoint(s, s)})
            EXPECT_EQ(qAlpha(thumbnail.pixel(corner)), 0) << qPrintable(name);
        EXPECT_EQ(qAlpha(thumbnail.pixel(s / 2, s / 2)), 255) << qPrintable(name);
        EXPECT_GE(std::max(covered.width(), covered.height()), c.Side * 90 / 100)
            << qPrintable(name);
        EXPECT_NEAR(covered.center().x(), s / 2, 2) << qPrintable(name);
        EXPECT_NEAR(covered.center().y(), s / 2, 2) << qPrintable(name);
        framed[c.Scene] = covered;
    }
    const QRect a = framed["turned.cgs"];
    for (const char* scene : {"foreign.cgs", "far.cgs", "foreign and far.cgs"}) {
        const QRect b = framed[scene];
        for (const auto& [edgeA, edgeB] : {std::pair(a.left(), b.left()),
                                           {a.right(), b.right()},
                                           {a.top(), b.top()},
                                           {a.bottom(), b.bottom()}})
            EXPECT_NEAR(edgeA, edgeB, 1) << scene;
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
