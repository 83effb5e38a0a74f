// The scene file commands on the editor state: what a save and a load change, what each
// failure leaves, undoing a load, and that a failed save never damages the last good file.
#include "editing/SceneFiles.h"

#include "../scene/RecordBytesBuilder.h"
#include "cg/CgTexture.h"
#include "editing/CreateObject.h"
#include "editing/EditCommands.h"
#include "editing/EditorState.h"
#include "editing/UndoList.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const TEditorState& state) {
    std::vector<std::string> names;
    for (int i = 1; i <= state.ObjectCount; ++i)
        names.push_back(state.Objects[i]->Data.Name);
    return names;
}
using TNames = std::vector<std::string>;

// The 264-byte head of a scene file with the given version and count.
std::string Head(int32_t count, float version = 0.0f) {
    return RecordBytesBuilder(264)
        .Str(0, "TSF FILE 0.9.2 BY MODELSMITH")
        .F32(256, version)
        .I32(260, count)
        .Bytes;
}

class SceneFilesTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/scenefiles-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        Dir = folder;
        ResetScene(State);
        State.StartDirectory = Dir.string();
    }
    void TearDown() override { fs::remove_all(Dir); }

    // A scene of the given classes, saved nowhere yet.
    void Build(TEditorState& state, std::initializer_list<int> types) {
        ResetScene(state);
        for (int type : types)
            ASSERT_EQ(CreateObject(state, type), TCreateResult::Created);
    }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Dir;
    TEditorState State;
};

TEST_F(SceneFilesTest, SaveNamesTheSceneClearsModifiedAndLoadGivesTheSameBytesBack) {
    Build(State, {TypeCube, TypeSphere, TypeCone, TypeCylinder, TypeTorus, TypeDisc, TypePlane});
    State.Objects[2]->Data.Description = "two\r\nlines";
    const std::string path = (Dir / "house.cgs").string();
    const TSaveResult saved = SaveSceneToFile(State, path);
    ASSERT_EQ(saved.Outcome, TSaveOutcome::Saved) << saved.Message;
    EXPECT_EQ(State.SceneFileName, path);
    EXPECT_FALSE(State.Modified);
    EXPECT_EQ(FilesInDir(), TNames{"house.cgs"});
    const std::string first = ReadBytes(path);
    EXPECT_EQ(first.size(), 264u + 880 * 7 + 36 + 17 + 21 + 16 + 24 + 24);

    TEditorState other;
    Build(other, {TypeTeapot});
    other.SelectedIndex = 1;
    const TLoadResult loaded = LoadSceneFromFile(other, path);
    ASSERT_EQ(loaded.Outcome, TLoadOutcome::Loaded) << loaded.Message;
    EXPECT_EQ(Names(other), Names(State));
    EXPECT_EQ(other.SceneFileName, path);
    EXPECT_FALSE(other.Modified);
    EXPECT_EQ(other.SelectedIndex, 0);

    const std::string again = (Dir / "again.cgs").string();
    ASSERT_EQ(SaveSceneToFile(other, again).Outcome, TSaveOutcome::Saved);
    EXPECT_EQ(ReadBytes(again), first);
}

// A colour of NaN, infinity and values past 1 (a file from anywhere may hold them) shows
// clamped, and the scene saves it back byte for byte.
TEST_F(SceneFilesTest, AHostileColourShowsClampedAndIsSavedBackAsRead) {
    Build(State, {TypeCube});
    const std::string path = (Dir / "hostile.cgs").string();
    ASSERT_EQ(SaveSceneToFile(State, path).Outcome, TSaveOutcome::Saved);
    std::string bytes = ReadBytes(path);
    const uint32_t colour[4] = {0x7FC12345, 0x7F800000, 0x40200000,
                                0xBF800000}; // NaN, inf, 2.5, -1
    std::memcpy(bytes.data() + 264 + 516, colour, sizeof colour);
    WriteBytes(path, bytes);

    TEditorState other;
    ASSERT_EQ(LoadSceneFromFile(other, path).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(RGBAToColorInt(other.Objects[1]->Data.Colour), 0xFFFF00); // R 0, G and B 255
    const std::string again = (Dir / "again.cgs").string();
    ASSERT_EQ(SaveSceneToFile(other, again).Outcome, TSaveOutcome::Saved);
    EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(SceneFilesTest, SaveReplacesAnExistingFileKeepingItsPermissionsAndFollowsALink) {
    Build(State, {TypeCube});
    const fs::path target = Dir / "house.cgs";
    WriteBytes(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, Dir / "link.cgs");

    ASSERT_EQ(SaveSceneToFile(State, (Dir / "link.cgs").string()).Outcome, TSaveOutcome::Saved);
    EXPECT_TRUE(fs::is_symlink(Dir / "link.cgs")) << "the link itself stays";
    EXPECT_EQ(ReadBytes(target).size(), 1144u);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesInDir(), (TNames{"house.cgs", "link.cgs"}));
}

TEST_F(SceneFilesTest, SaveWhereNoFileCanBeMadeKeepsTheSceneModified) {
    Build(State, {TypeCube});
    const std::string path = (Dir / "missing" / "house.cgs").string();
    const TSaveResult result = SaveSceneToFile(State, path);
    EXPECT_EQ(result.Outcome, TSaveOutcome::CannotCreate);
    EXPECT_EQ(result.Message, "Cannot create file " + path + "\nNo such file or directory");
    EXPECT_TRUE(State.Modified);
    EXPECT_EQ(State.SceneFileName, path);
    EXPECT_TRUE(FilesInDir().empty());
}

// A save that fails halfway (here the file size limit stops the write after 1000 bytes)
// leaves the last good file as it was and no partial file beside it.
TEST_F(SceneFilesTest, SaveFailingHalfwayLeavesThePreviousFileIntactAndTheSceneModified) {
    Build(State, {TypeCube, TypeSphere});
    const fs::path target = Dir / "house.cgs";
    const std::string good = Head(0);
    WriteBytes(target, good);
    State.SceneFileName = target.string();

    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // As the window saves: under the scene's own file name, which the failure clears.
    const TSaveResult result = SaveSceneToFile(State, State.SceneFileName);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result.Outcome, TSaveOutcome::WriteFailed);
    EXPECT_EQ(result.Message, "Can't save to file " + target.string() + "\nFile too large");
    EXPECT_EQ(ReadBytes(target), good);
    EXPECT_EQ(FilesInDir(), TNames{"house.cgs"}) << "no partial file is left";
    EXPECT_TRUE(State.Modified);
    EXPECT_TRUE(State.SceneFileName.empty()) << "the next Save asks for a name";
}

TEST_F(SceneFilesTest, PathsLongerThan255CharactersAreKeptWhole) {
    const fs::path folder = Dir / std::string(200, 'f');
    fs::create_directory(folder);
    const std::string path = (folder / (std::string(100, 'n') + ".cgs")).string();
    ASSERT_GT(path.size(), 300u);
    // A file at the path cut to 255 characters must not be touched.
    Build(State, {TypeCube});
    ASSERT_EQ(SaveSceneToFile(State, path).Outcome, TSaveOutcome::Saved);
    EXPECT_EQ(State.SceneFileName, path);
    EXPECT_TRUE(fs::exists(path));

    TEditorState other;
    ResetScene(other);
    ASSERT_EQ(LoadSceneFromFile(other, path).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(other.SceneFileName, path);
    EXPECT_EQ(Names(other), TNames{"Cube0"});
}

// Full scenes read back whole: the twelve classes in turn, and 99 spheres, whose records
// are the longest, so that the file is the largest a scene can be.
TEST_F(SceneFilesTest, AFullSceneThatWasSavedOpensAgain) {
    struct TCase {
        const char* What;
        bool SpheresOnly;
        size_t FileSize;
    };
    for (const TCase c :
         {TCase{"every class", false, 0}, TCase{"99 spheres", true, 264 + 99 * 916}}) {
        SCOPED_TRACE(c.What);
        ResetScene(State);
        for (int i = 0; i < MaxObjects; ++i) {
            const int type = c.SpheresOnly
                                 ? TypeSphere
                                 : FirstObjectType + i % (LastObjectType - FirstObjectType + 1);
            ASSERT_EQ(CreateObject(State, type), TCreateResult::Created);
        }
        const std::string path = (Dir / "full.cgs").string();
        ASSERT_EQ(SaveSceneToFile(State, path).Outcome, TSaveOutcome::Saved);
        if (c.FileSize != 0) {
            EXPECT_EQ(fs::file_size(path), c.FileSize);
        }

        TEditorState other;
        ResetScene(other);
        const TLoadResult loaded = LoadSceneFromFile(other, path);
        ASSERT_EQ(loaded.Outcome, TLoadOutcome::Loaded) << loaded.Message;
        EXPECT_EQ(Names(other), Names(State));
    }
}

// A new file gets the permissions the umask gives; finding them out must not change it.
TEST_F(SceneFilesTest, NewFilesGetTheUmasksPermissionsAndTheUmaskStays) {
    Build(State, {TypeCube});
    const mode_t previous = umask(027);
    const TSaveResult first = SaveSceneToFile(State, (Dir / "one.cgs").string());
    const TSaveResult second = SaveSceneToFile(State, (Dir / "two.cgs").string());
    const mode_t after = umask(previous);
    ASSERT_EQ(first.Outcome, TSaveOutcome::Saved);
    ASSERT_EQ(second.Outcome, TSaveOutcome::Saved);
    EXPECT_EQ(after, mode_t(027));
    for (const char* name : {"one.cgs", "two.cgs"}) {
        struct stat info;
        ASSERT_EQ(stat((Dir / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode_t(0640)) << name;
    }
}

TEST_F(SceneFilesTest, UndoAfterALoadBringsBackThePreviousSceneAndItsFileName) {
    TEditorState saved;
    Build(saved, {TypeTorus});
    const std::string opened = (Dir / "opened.cgs").string();
    ASSERT_EQ(SaveSceneToFile(saved, opened).Outcome, TSaveOutcome::Saved);

    Build(State, {TypeCube, TypeCube});
    State.SceneFileName = "/home/ann/previous.cgs";
    ASSERT_EQ(LoadSceneFromFile(State, opened).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(Names(State), TNames{"Torus0"});

    UndoLastChange(State);
    EXPECT_EQ(Names(State), (TNames{"Cube0", "Cube1"}));
    EXPECT_EQ(State.SceneFileName, "/home/ann/previous.cgs");
    EXPECT_TRUE(State.Modified) << "the scene on screen is no longer the opened file";

    // Any later snapshot holds no file name: its undo leaves the name alone.
    ASSERT_EQ(CreateObject(State, TypeCube), TCreateResult::Created);
    State.SceneFileName = "/home/ann/later.cgs";
    UndoLastChange(State);
    EXPECT_EQ(State.SceneFileName, "/home/ann/later.cgs");
}

struct TFailedLoad {
    const char* What;
    std::string Bytes; // written to the file; empty with Special set
    TLoadOutcome Outcome;
    std::string Message; // with %s for the path
};

// Every failed load leaves the scene, its name, the undo list and Modified as they were.
TEST_F(SceneFilesTest, FailedLoadsChangeNothingButTheVersionRefusalsSelection) {
    RecordBytesBuilder cube(880);
    cube.Str(0, "Cube9").U8(540, 1);
    const fs::path folder = Dir / "folder.cgs";
    fs::create_directory(folder);
    const fs::path pipe = Dir / "pipe.cgs";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    const TFailedLoad cases[] = {
        {"missing file", "", TLoadOutcome::CannotOpen, "Cannot open file %s"},
        {"folder", "", TLoadOutcome::CannotOpen, "Cannot open file %s"},
        {"pipe", "", TLoadOutcome::CannotOpen, "Cannot open file %s"},
        {"version 1.0", Head(1, 1.0f) + cube.Bytes, TLoadOutcome::WrongVersion,
         "Incorrect file version: 1"},
        {"version 2.5", Head(0, 2.5f), TLoadOutcome::WrongVersion, "Incorrect file version: 2.5"},
        {"short header", Head(0).substr(0, 100), TLoadOutcome::Unreadable, "Can't load file %s"},
        {"count 100", Head(100), TLoadOutcome::Unreadable, "Can't load file %s"},
        {"count -1", Head(-1), TLoadOutcome::Unreadable, "Can't load file %s"},
        {"record cut short", Head(2) + cube.Bytes + cube.Bytes.substr(0, 400),
         TLoadOutcome::Unreadable, "Can't load file %s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Build(State, {TypeCube, TypeSphere});
        ASSERT_EQ(CreateObject(State, TypeCone), TCreateResult::Created); // snapshot: 2
        State.SceneFileName = "/home/ann/previous.cgs";
        State.SelectedIndex = 2;
        State.Modified = true;

        fs::path path = Dir / "scene.cgs";
        if (std::string(c.What) == "missing file")
            path = Dir / "none.cgs";
        else if (std::string(c.What) == "folder")
            path = folder;
        else if (std::string(c.What) == "pipe")
            path = pipe;
        else
            WriteBytes(path, c.Bytes);

        const TLoadResult result = LoadSceneFromFile(State, path.string());
        EXPECT_EQ(result.Outcome, c.Outcome);
        std::string message = c.Message;
        if (const size_t at = message.find("%s"); at != std::string::npos)
            message.replace(at, 2, path.string());
        EXPECT_EQ(result.Message, message);
        EXPECT_EQ(Names(State), (TNames{"Cube0", "Sphere0", "Cone0"}));
        EXPECT_EQ(State.SceneFileName, "/home/ann/previous.cgs");
        EXPECT_TRUE(State.Modified);
        EXPECT_EQ(State.UndoCount, 2);
        EXPECT_FALSE(State.UndoSceneFileName);
        EXPECT_EQ(State.SelectedIndex, c.Outcome == TLoadOutcome::WrongVersion ? 0 : 2);
    }
}

// Textures that cannot be used never lock a scene away: it loads as any scene does, and one
// box lists the first few names with why, each name once, and how many more there are.
TEST_F(SceneFilesTest, AnyTexturesUnusableTheSceneLoadsAndOneNoticeNamesThem) {
    Build(State,
          {TypeCube, TypeCube, TypeCube, TypeCube, TypeCube, TypeCube, TypeCube, TypeSphere});
    for (int i = 1; i <= State.ObjectCount; ++i) {
        State.Objects[i]->Data.Textured = true;
        State.Objects[i]->Data.TextureName = "textures\\Gone\\t" + std::to_string(i % 7) + ".cgi";
    }
    const fs::path file = Dir / "gone.cgs";
    ASSERT_EQ(SaveSceneToFile(State, file.string()).Outcome, TSaveOutcome::Saved);
    const std::string saved = ReadBytes(file);

    TEditorState loaded;
    ResetScene(loaded);
    loaded.StartDirectory = Dir.string();
    loaded.Modified = true;
    const TLoadResult result = LoadSceneFromFile(loaded, file.string());
    ASSERT_EQ(result.Outcome, TLoadOutcome::Loaded) << result.Message;
    EXPECT_EQ(loaded.ObjectCount, 8);
    EXPECT_EQ(loaded.SceneFileName, file.string());
    EXPECT_FALSE(loaded.Modified);
    ASSERT_TRUE(result.TextureNotice);
    EXPECT_EQ(*result.TextureNotice,
              "7 textures of this scene could not be used; the objects that wear them are drawn "
              "in their colour:\n"
              "textures\\Gone\\t1.cgi: no such file\ntextures\\Gone\\t2.cgi: no such file\n"
              "textures\\Gone\\t3.cgi: no such file\ntextures\\Gone\\t4.cgi: no such file\n"
              "textures\\Gone\\t5.cgi: no such file\nand 2 more.");
    ASSERT_EQ(SaveSceneToFile(loaded, (Dir / "again.cgs").string()).Outcome, TSaveOutcome::Saved);
    EXPECT_EQ(ReadBytes(Dir / "again.cgs"), saved);
}

// A recovery copy opens as the scene it was kept for: that name, its textures looked up
// beside it (not beside the copy), and Modified set so that the work is not taken as saved.
TEST_F(SceneFilesTest, ARecoveredCopyOpensAsItsSceneWithModifiedSet) {
    fs::create_directories(Dir / "proj" / "textures" / "Mine");
    {
        TCGTexture texture;
        texture.SetWidth(2);
        texture.SetHeight(2);
        texture.SaveToFile((Dir / "proj" / "textures" / "Mine" / "wall.cgi").string());
    }
    Build(State, {TypeCube});
    State.Objects[1]->Data.Textured = true;
    State.Objects[1]->Data.TextureName = "textures\\Mine\\wall.cgi";
    fs::create_directories(Dir / "state");
    ASSERT_EQ(SaveSceneToFile(State, (Dir / "state" / "copy.cgs").string()).Outcome,
              TSaveOutcome::Saved);

    TEditorState recovered;
    ResetScene(recovered);
    recovered.StartDirectory = (Dir / "state").string();
    const std::string name = (Dir / "proj" / "wall.cgs").string();
    const TLoadResult result =
        RecoverSceneFromFile(recovered, (Dir / "state" / "copy.cgs").string(), name);
    ASSERT_EQ(result.Outcome, TLoadOutcome::Loaded) << result.Message;
    EXPECT_FALSE(result.TextureNotice);
    EXPECT_TRUE(recovered.Objects[1]->Texture);
    EXPECT_EQ(recovered.SceneFileName, name);
    EXPECT_TRUE(recovered.Modified);
    EXPECT_EQ(SceneCaption(recovered), "Tessarine - <wall.cgs>");
}

} // namespace
