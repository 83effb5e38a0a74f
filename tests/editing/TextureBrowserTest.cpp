// The texture browser's rules over a textures folder built by the test: categories, a
// page with a file that cannot be read, the grid geometry and hit test, captions, and
// assigning a texture to one object or to all, and the starter library as a second root.
#include "editing/TextureBrowser.h"

#include "cg/CgTexture.h"
#include "cg/TextureRoots.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <sys/stat.h>

namespace {

// A *.cgi file of one colour: 128-byte header (width, height, flags), then RGBA rows.
void WriteCgi(const QString& path, int32_t w, int32_t h, uint32_t rgba) {
    // The 128-byte header starts zeroed; width goes to offset 0 and height to offset 4, copied in
    // host byte order, and byte 8 is the flags field named above.
    QByteArray bytes(128, '\0');
    memcpy(bytes.data(), &w, 4);
    memcpy(bytes.data() + 4, &h, 4);
    bytes[8] = 3;
    // Every pixel appends the same four bytes of rgba, so a 64x64 file is 128 + 64*64*4 = 16512
    // bytes long.
    for (int i = 0; i < w * h; ++i)
        bytes.append(reinterpret_cast<const char*>(&rgba), 4);
    QFile file(path);
    // On failure, ASSERT_TRUE here ends only this helper, not the calling test, which carries on
    // without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The fixture builds a temporary root holding textures/Wood, brick and Stone. Wood gets three
// readable files of differing sizes, one truncated .cgi and one non-.cgi file. The scene has three
// cubes with the second selected.
class TextureBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        // The category names mix upper and lower case, so the expected order shows whether sorting
        // ignores case.
        for (const char* category : {"Wood", "brick", "Stone"})
            QDir(Root.path()).mkpath(QString("textures/") + category);
        Wood = Root.path() + "/textures/Wood/";
        WriteCgi(Wood + "oak.cgi", 64, 64, 0xFF2040C0);
        // Ash.cgi is 30x20, which is not a power of two, and it sorts first among the files, so
        // page.Sizes[0] shows the rounding.
        WriteCgi(Wood + "Ash.cgi", 30, 20, 0xFF00FF00);
        WriteCgi(Wood + "pine.cgi", 64, 64, 0xFF0000FF);
        QFile bad(Wood + "broken.cgi");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // Eight bytes are shorter than the 128-byte header, so reading this file fails while the
        // others still load.
        bad.write(QByteArray(8, '\x40')); // a header cut short
        // A file without the .cgi ending, which the page is expected to leave out.
        QFile(Wood + "notes.txt").open(QIODevice::WriteOnly);

        // The scene is reset before the start folder and objects are set, so the loaded textures
        // resolve against Root.
        ResetScene(State);
        State.StartDirectory = Root.path().toStdString();
        // Objects are stored in slots 1..3 with slot 0 unused, matching ObjectCount 3;
        // SelectedIndex 2 picks the middle cube.
        for (int i = 1; i <= 3; ++i)
            State.Objects[i] = NewObjectOfType(TypeCube);
        State.ObjectCount = 3;
        State.SelectedIndex = 2;
    }

    // QTemporaryDir deletes its folder and contents when the fixture is destroyed, so each test
    // starts from a fresh tree.
    QTemporaryDir Root;
    QString Wood;
    TEditorState State;
};

TEST_F(TextureBrowserTest, CategoriesSortWithoutCaseAndAPageLoadsPastABadFile) {
    // Sorting without case puts brick before Stone; a case-sensitive sort would have put both
    // capitalised names first.
    EXPECT_EQ(TextureCategories(SceneTextureRoots(State)), QStringList({"brick", "Stone", "Wood"}));
    // A root that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(TextureCategories(TTextureRoots({}, "/no/such/folder")).isEmpty());

    const TTexturePage page = LoadTexturePage(SceneTextureRoots(State), "Wood");
    // The broken file is still listed; notes.txt is not, and Ash precedes broken because case is
    // ignored.
    ASSERT_EQ(page.Files, QStringList({"Ash.cgi", "broken.cgi", "oak.cgi", "pine.cgi"}));
    ASSERT_EQ(page.Errors.size(), 1u);
    EXPECT_NE(page.Errors[0].find("broken.cgi"), std::string::npos);
    // Index 1 is broken.cgi: it keeps its place with a null thumbnail, while every readable file
    // gets a 64x64 thumbnail whatever its source size.
    EXPECT_TRUE(page.Thumbnails[1].isNull());
    for (int i : {0, 2, 3})
        EXPECT_EQ(page.Thumbnails[i].size(), QSize(64, 64)) << i;
    // Ash.cgi's 30 and 20 both round up to 32.
    EXPECT_EQ(page.Sizes[0], QSize(32, 32)) << "sizes after the power-of-two rounding";
    // Index 2 is oak.cgi, written as the word 0xFF2040C0; the expected colour takes its low byte
    // as red, giving C0, 40, 20.
    EXPECT_EQ(QColor(page.Thumbnails[2].pixel(10, 10)), QColor(0xC0, 0x40, 0x20));
    // brick exists but holds no files, so its page is empty rather than an error.
    EXPECT_TRUE(LoadTexturePage(SceneTextureRoots(State), "brick").Files.isEmpty());
}

TEST(TexturePageError, OneMessageNamesTheFirstFewAndCountsTheRest) {
    // Builds a page with only Errors filled, numbering the files from t1.
    const auto pageWith = [](int errors) {
        TTexturePage page;
        for (int i = 1; i <= errors; ++i)
            page.Errors.push_back("Cannot open file t" + std::to_string(i) + ".cgi");
        return page;
    };
    // With no errors TexturePageError returns an empty value, and a single error comes back alone
    // with no count line.
    EXPECT_FALSE(TexturePageError(pageWith(0)));
    EXPECT_EQ(TexturePageError(pageWith(1)), "Cannot open file t1.cgi");
    EXPECT_EQ(TexturePageError(pageWith(2)),
              "2 texture files could not be read:\nCannot open file t1.cgi\n"
              "Cannot open file t2.cgi");
    // Lists name at most five files; these five lines are shared by every expectation from five
    // errors up.
    const std::string five = "\nCannot open file t1.cgi\nCannot open file t2.cgi\n"
                             "Cannot open file t3.cgi\nCannot open file t4.cgi\n"
                             "Cannot open file t5.cgi";
    EXPECT_EQ(TexturePageError(pageWith(5)), "5 texture files could not be read:" + five);
    // Past five, the remainder is counted: 6 - 5 gives "and 1 more", and 40 - 5 gives "and 35
    // more".
    EXPECT_EQ(TexturePageError(pageWith(6)),
              "6 texture files could not be read:" + five + "\nand 1 more.");
    EXPECT_EQ(TexturePageError(pageWith(40)),
              "40 texture files could not be read:" + five + "\nand 35 more.");
}

// A stored name turns each '\' into a folder separator, so a name holding one could not be
// found again: such folders and files are not listed.
TEST_F(TextureBrowserTest, NamesHoldingABackslashAreNotListed) {
    // A backslash is an ordinary character in a folder name here, so the folder really is named
    // Old\Wood.
    ASSERT_TRUE(QDir(Root.path()).mkpath("textures/Old\\Wood"));
    WriteCgi(Root.path() + "/textures/Old\\Wood/elm.cgi", 8, 8, 0xFF000000);
    // Inside Wood this file's stored name would read textures\Wood\Wood\oak.cgi, which names a
    // different path.
    WriteCgi(Wood + "Wood\\oak.cgi", 8, 8, 0xFF000000);
    EXPECT_EQ(TextureCategories(SceneTextureRoots(State)), QStringList({"brick", "Stone", "Wood"}));
    EXPECT_FALSE(LoadTexturePage(SceneTextureRoots(State), "Wood").Files.contains("Wood\\oak.cgi"));
}

// textures\Wood\ is 14 characters: a file name of 241 fills the stored name's 255, one more
// could be shown but never picked, so it is not listed.
TEST_F(TextureBrowserTest, NamesThatWouldNotFitTheStoredNameAreNotListed) {
    // 237 + ".cgi" is 241 characters, and 14 + 241 = 255; the second name is one longer, so its
    // stored name would be 256.
    const QString longest = QString(237, 'a') + ".cgi", tooLong = QString(238, 'b') + ".cgi";
    WriteCgi(Wood + longest, 8, 8, 0xFF000000);
    WriteCgi(Wood + tooLong, 8, 8, 0xFF000000);
    const QStringList files = LoadTexturePage(SceneTextureRoots(State), "Wood").Files;
    EXPECT_TRUE(files.contains(longest));
    EXPECT_FALSE(files.contains(tooLong));
    // StoredTextureName returns an optional, and for the longest listed name it holds exactly 255
    // characters.
    EXPECT_EQ(StoredTextureName("Wood", longest)->size(), 255u);
}

// Taken together, the hit-test cases fix cells 80 wide and 85 tall: x 79 is column 0 and x 80
// column 1; y 84 is row 0 and y 90 row 1.
TEST(TextureGrid, GeometryAndHitTest) {
    // 181 / 80 gives 2 columns, while 79 and 0 would give none and are raised to one.
    EXPECT_EQ(ThumbColumnsFor(181), 2);
    EXPECT_EQ(ThumbColumnsFor(79), 1) << "never zero columns";
    EXPECT_EQ(ThumbColumnsFor(0), 1);
    // Height is (files / columns + 1) * 85: 5 files give 2 + 1 = 3 rows, 4 files also 3 (a full
    // last row still adds one), and 0 files give 85.
    EXPECT_EQ(ThumbGridHeight(5, 2), 255);
    EXPECT_EQ(ThumbGridHeight(4, 2), 255);
    EXPECT_EQ(ThumbGridHeight(0, 2), 85);

    const struct {
        int X, Y, Expected;
    } cases[] = {
        {85, 90, 3},   {0, 0, 0},     {79, 84, 0},
        {80, 0, 1},    {159, 169, 3}, {165, 10, -1}, // the strip right of the last column
        {10, 260, -1},                               // below the last thumbnail
        {-1, 10, -1},  {10, -1, -1},  {85, 175, 5},
    };
    // Worked case: (85, 175) is column 1 and row 175 / 85 = 2, so index 2 * 2 + 1 = 5. Column 2 at
    // x 165 or row 3 at y 260 is off the grid and gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(ThumbIndexAt(c.X, c.Y, 2, 6), c.Expected) << c.X << "," << c.Y;
    // With five files, index 5 no longer exists, so the same point misses.
    EXPECT_EQ(ThumbIndexAt(85, 175, 2, 5), -1) << "past the last file";
}

TEST(TextureGrid, LongCaptionsAreCutToSeventyPixelsWithDots) {
    // The width measure is passed in, so the test fixes it at 10 pixels per character instead of
    // using a font.
    const auto width = [](const QString& s) { return int(s.size()) * 10; }; // 10 per character
    EXPECT_EQ(ThumbCaption("abcdefgh", width), "abcdefgh");                 // 80: whole
    // At 80 pixels the caption stays whole; at 90 it keeps 7 characters (70 pixels) and adds the
    // dots, which are not counted in the 70.
    EXPECT_EQ(ThumbCaption("abcdefghi", width), "abcdefg...");              // 90: cut to 70
    EXPECT_EQ(ThumbCaption(QString(300, 'x'), width), "xxxxxxx...");
}

TEST_F(TextureBrowserTest, AssignStoresTheNameAndLoadsTheFileOrChangesNothing) {
    // The stored name joins "textures", the category and the file with backslashes.
    const std::optional<std::string> name = StoredTextureName("Wood", "oak.cgi");
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "textures\\Wood\\oak.cgi");
    // 14 + 250 = 264 exceeds 255, so no stored name is made.
    EXPECT_FALSE(StoredTextureName("Wood", QString(250, 'x')));

    // AssignTexture returns an error message when it fails; an empty name gives no message and
    // changes nothing.
    EXPECT_FALSE(AssignTexture(State, "")) << "nothing picked: nothing happens";
    EXPECT_FALSE(State.Objects[2]->Data.Textured);
    EXPECT_FALSE(State.Modified);

    // Success returns no message and changes only the selected object, slot 2.
    EXPECT_FALSE(AssignTexture(State, *name));
    TBaseObject& object = *State.Objects[2];
    EXPECT_EQ(object.Data.TextureName, "textures\\Wood\\oak.cgi");
    EXPECT_TRUE(object.Data.Textured);
    ASSERT_TRUE(object.Texture);
    // GetPixel hands back the 32-bit word exactly as WriteCgi wrote it.
    EXPECT_EQ(object.Texture->GetPixel(0, 0), 0xFF2040C0u);
    EXPECT_TRUE(State.Modified);
    EXPECT_FALSE(State.Objects[1]->Data.Textured);

    // A failed load returns a message naming the file and leaves the object's name and texture
    // untouched.
    const std::optional<std::string> error = AssignTexture(State, "textures\\Wood\\broken.cgi");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("broken.cgi"), std::string::npos);
    EXPECT_EQ(object.Data.TextureName, "textures\\Wood\\oak.cgi") << "a failed assign keeps all";
    EXPECT_EQ(object.Texture->GetPixel(0, 0), 0xFF2040C0u);

    // mkfifo makes a named pipe, and opening one for reading blocks until a writer appears, so
    // both the assign and the listing have to turn it away.
    ASSERT_EQ(mkfifo((Wood + "pipe.cgi").toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(AssignTexture(State, "textures\\Wood\\pipe.cgi")) << "refused, not waited on";
    EXPECT_FALSE(LoadTexturePage(SceneTextureRoots(State), "Wood").Files.contains("pipe.cgi"));
    EXPECT_EQ(object.Data.TextureName, "textures\\Wood\\oak.cgi");

    // SelectedIndex 0 means no selection, and Modified is cleared so any change would show.
    State.SelectedIndex = 0;
    State.Modified = false;
    EXPECT_FALSE(AssignTexture(State, "textures\\Wood\\pine.cgi"));
    EXPECT_FALSE(State.Modified) << "no selection: nothing happens";
}

TEST_F(TextureBrowserTest, AssignAllTexturesEveryObjectAndKeepsTheSelection) {
    // AssignTextureToAll returns no message on success and does not move the selection.
    EXPECT_FALSE(AssignTextureToAll(State, "textures\\Wood\\pine.cgi"));
    EXPECT_EQ(State.SelectedIndex, 2);
    for (int i = 1; i <= 3; ++i) {
        const TBaseObject& o = *State.Objects[i];
        EXPECT_TRUE(o.Data.Textured) << i;
        EXPECT_EQ(o.Data.TextureName, "textures\\Wood\\pine.cgi") << i;
        ASSERT_TRUE(o.Texture) << i;
        EXPECT_EQ(o.Texture->GetPixel(5, 5), 0xFF0000FFu) << i;
    }
    // Every object holds the same loaded texture object, not one copy each.
    EXPECT_EQ(State.Objects[1]->Texture.get(), State.Objects[2]->Texture.get()) << "one copy";
}

// The installed starter library is searched after the start folder: categories and files of
// both are listed together, and a name present in both is taken from the start folder.
class StarterLibraryTest : public TextureBrowserTest {
protected:
    // Adds a second root holding Wood, with an oak.cgi that clashes with the start folder and a
    // new maple.cgi, plus a Metal category found only here.
    void SetUp() override {
        TextureBrowserTest::SetUp();
        ASSERT_TRUE(Library.isValid());
        for (const char* category : {"Wood", "Metal"})
            QDir(Library.path()).mkpath(QString("textures/") + category);
        const QString library = Library.path() + "/textures/";
        WriteCgi(library + "Wood/oak.cgi", 64, 64, 0xFF111111); // hidden by the start folder's
        WriteCgi(library + "Wood/maple.cgi", 64, 64, 0xFF222222);
        WriteCgi(library + "Metal/iron.cgi", 64, 64, 0xFF333333);
        // SetStarterLibraryFolder is set outside State, so TearDown resets it; otherwise later
        // tests would see this library.
        SetStarterLibraryFolder(Library.path().toStdString());
    }
    void TearDown() override { SetStarterLibraryFolder({}); }

    QTemporaryDir Library;
};

TEST_F(StarterLibraryTest, ListsBothRootsAndTakesEachNameFromTheFirstThatHoldsIt) {
    // Categories from both roots are merged, listed once each and sorted without case.
    EXPECT_EQ(TextureCategories(SceneTextureRoots(State)),
              QStringList({"brick", "Metal", "Stone", "Wood"}));

    const TTexturePage wood = LoadTexturePage(SceneTextureRoots(State), "Wood");
    // oak.cgi appears once although both roots hold it.
    ASSERT_EQ(wood.Files,
              QStringList({"Ash.cgi", "broken.cgi", "maple.cgi", "oak.cgi", "pine.cgi"}));
    // Index 2 is maple.cgi, which only the library holds.
    EXPECT_EQ(QColor(wood.Thumbnails[2].pixel(5, 5)), QColor(0x22, 0x22, 0x22));
    EXPECT_EQ(QColor(wood.Thumbnails[3].pixel(5, 5)), QColor(0xC0, 0x40, 0x20))
        << "oak.cgi of the start folder, not the library's";
    const TTexturePage metal = LoadTexturePage(SceneTextureRoots(State), "Metal");
    ASSERT_EQ(metal.Files, QStringList({"iron.cgi"}));
    EXPECT_EQ(QColor(metal.Thumbnails[0].pixel(5, 5)), QColor(0x33, 0x33, 0x33));

    // A stored path opens from the first root that holds it; one that neither holds names
    // the start folder's file.
    const std::string start = State.StartDirectory, library = Library.path().toStdString();
    const TTextureRoots roots = SceneTextureRoots(State);
    // Resolve returns a Path on success, and a Problem when no root holds the file.
    EXPECT_EQ(roots.Resolve("textures\\Wood\\oak.cgi").Path, start + "/textures/Wood/oak.cgi");
    EXPECT_EQ(roots.Resolve("textures\\Metal\\iron.cgi").Path,
              library + "/textures/Metal/iron.cgi");
    EXPECT_EQ(roots.Resolve("textures\\Metal\\gold.cgi").Problem, "no such file");

    // Assigning loads the file from whichever root Resolve picked, here the library.
    EXPECT_FALSE(AssignTexture(State, "textures\\Metal\\iron.cgi"));
    EXPECT_EQ(State.Objects[2]->Data.TextureName, "textures\\Metal\\iron.cgi");
    ASSERT_TRUE(State.Objects[2]->Texture);
    EXPECT_EQ(State.Objects[2]->Texture->GetPixel(0, 0), 0xFF333333u);
}

TEST_F(StarterLibraryTest, StartingInTheLibraryListsItOnce) {
    // Even with a trailing '/', the start folder and the library count as one root.
    State.StartDirectory = Library.path().toStdString() + "/";
    EXPECT_EQ(TextureCategories(SceneTextureRoots(State)), QStringList({"Metal", "Wood"}));
    EXPECT_EQ(SceneTextureRoots(State).Roots().size(), 1u);
}

// The open scene's folder is the first root: a scene kept beside its own textures finds
// them wherever Tessarine was started, and the browser lists that folder's categories too.
TEST_F(StarterLibraryTest, TheScenesFolderComesFirst) {
    // A third folder stands for the scene's own folder, with a Wood that clashes with both other
    // roots and a Mine category found only here.
    QTemporaryDir project;
    ASSERT_TRUE(QDir(project.path()).mkpath("textures/Wood") &&
                QDir(project.path()).mkpath("textures/Mine"));
    WriteCgi(project.path() + "/textures/Wood/oak.cgi", 64, 64, 0xFF444444);
    WriteCgi(project.path() + "/textures/Mine/wall.cgi", 64, 64, 0xFF555555);
    // Only the scene file's folder matters; wall.cgs itself is never created.
    State.SceneFileName = project.path().toStdString() + "/wall.cgs";

    const TTextureRoots roots = SceneTextureRoots(State);
    // Roots come in search order: scene folder, start folder, library.
    ASSERT_EQ(roots.Roots(),
              (std::vector<std::string>{project.path().toStdString(), State.StartDirectory,
                                        Library.path().toStdString()}));
    EXPECT_EQ(TextureCategories(roots), QStringList({"brick", "Metal", "Mine", "Stone", "Wood"}));
    const TTexturePage wood = LoadTexturePage(roots, "Wood");
    // oak.cgi is looked up by name because the merged list shifts indices; the scene folder's copy
    // wins over the start folder's.
    EXPECT_EQ(QColor(wood.Thumbnails[wood.Files.indexOf("oak.cgi")].pixel(5, 5)),
              QColor(0x44, 0x44, 0x44));
    EXPECT_FALSE(AssignTexture(State, "textures\\Mine\\wall.cgi"));
    EXPECT_EQ(State.Objects[2]->Texture->GetPixel(0, 0), 0xFF555555u);

    // A scene in the start folder searches it once; a new scene has no folder of its own.
    State.SceneFileName = State.StartDirectory + "/wall.cgs";
    // Two roots remain: the start folder, once, and the library.
    EXPECT_EQ(SceneTextureRoots(State).Roots().size(), 2u);
    State.SceneFileName.clear();
    // With no scene file, the start folder is searched first.
    EXPECT_EQ(SceneTextureRoots(State).Roots().front(), State.StartDirectory);
}

// Stored names stay inside the roots; '\' and '/' both separate their parts.
TEST(TextureNames, NamesThatLeaveTheRootsAreRefused) {
    // Each name is paired with whether it should be accepted. "..x" is an ordinary part, while
    // "..", an empty part, a trailing separator, a leading separator, a drive letter and an
    // embedded NUL are refused.
    const std::pair<std::string, bool> cases[] = {
        {"textures\\Wood\\oak.cgi", true},
        {"textures/Wood/oak.cgi", true},
        {"textures\\Wood/oak.cgi", true},
        {"textures\\..x\\oak.cgi", true},
        {"", false},
        {"..\\secret.cgi", false},
        {"textures\\..\\..\\secret.cgi", false},
        {"textures/../secret.cgi", false},
        {"textures\\Wood\\..", false},
        {"textures\\\\oak.cgi", false},
        {"textures\\Wood\\", false},
        {"\\etc\\passwd", false},
        {"/etc/passwd", false},
        {"C:\\textures\\oak.cgi", false},
        {"c:oak.cgi", false},
        {std::string("textures\\oak.cgi\0\\x", 19), false},
    };
    // A name counts as accepted when TextureNameProblem reports no problem.
    for (const auto& [name, allowed] : cases)
        EXPECT_EQ(!TextureNameProblem(name).has_value(), allowed) << name;
}

} // namespace
