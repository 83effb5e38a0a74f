// The recovery copy: when the keeper writes and removes it (on a clock the test drives),
// the folder shared by instances that each own their copy through a lock, a folder that
// cannot be written, and the question offered at the next start.
#include "editing/RecoveryKeeper.h"

#include "editing/CreateObject.h"
#include "editing/EditorState.h"
#include "editing/SceneFiles.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().extension().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RecoveryTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/recovery-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        Dir = folder;
        Folder = Dir / "state" / "tessarine" / "recovery";
        ResetScene(State);
        State.StartDirectory = Dir.string();
    }
    void TearDown() override { fs::remove_all(Dir); }

    // The one copy in the folder, or an empty string.
    std::string CopyBytes() const {
        if (!fs::exists(Folder))
            return {};
        for (const auto& entry : fs::directory_iterator(Folder))
            if (entry.path().extension() == ".cgs")
                return ReadBytes(entry.path());
        return {};
    }
    void Change() {
        ASSERT_EQ(CreateObject(State, TypeCube), TCreateResult::Created);
        if (State.ObjectCount > 50)
            State.ObjectCount = 1;
    }

    fs::path Dir, Folder;
    TEditorState State;
};

TEST_F(RecoveryTest, TheCopyFollowsABurstOfChangesAndNeverLagsTenSeconds) {
    TRecoveryKeeper keeper(Folder.string(), nullptr);
    keeper.SceneIsClean(State);
    keeper.Look(State, 0);
    keeper.Look(State, 500);
    keeper.Wait();
    EXPECT_FALSE(fs::exists(Folder)) << "nothing unsaved, nothing written";

    // One change, then quiet: written once the burst has been quiet a moment.
    Change();
    keeper.Look(State, 1000);
    keeper.Look(State, 1500);
    keeper.Wait();
    EXPECT_EQ(CopyBytes(), "");
    keeper.Look(State, 2000);
    keeper.Wait();
    EXPECT_EQ(CopyBytes(), SceneFileBytes(State));

    // A long drag: a change at every look. The copy is rewritten while it goes on, so no
    // change waits 10 s.
    std::string lastWritten = CopyBytes();
    int64_t lastWriteMs = 2000;
    for (int64_t now = 2500; now <= 30000; now += TRecoveryKeeper::LookIntervalMs) {
        Change();
        keeper.Look(State, now);
        keeper.Wait();
        if (CopyBytes() != lastWritten) {
            lastWritten = CopyBytes();
            lastWriteMs = now;
        }
        ASSERT_LT(now - lastWriteMs, 10000) << "no copy written since " << lastWriteMs;
    }

    // Saved: the copy goes, the lock file stays while the instance runs.
    State.Modified = false;
    keeper.SceneIsClean(State);
    keeper.Wait();
    EXPECT_EQ(Files(Folder), std::vector<std::string>{".lock"});
}

TEST_F(RecoveryTest, EachInstanceOwnsItsCopyAndALeftCopyIsOfferedOnce) {
    Change();
    State.SceneFileName = "/home/user/proj/wall.cgs";
    const std::string scene = SceneFileBytes(State);
    {
        TRecoveryStore older(Folder.string()), newer(Folder.string());
        ASSERT_EQ(older.Write("older", "", 1000), std::nullopt);
        ASSERT_EQ(newer.Write(scene, State.SceneFileName, 2000), std::nullopt);

        // Both runs still going: another instance sees nothing to offer.
        TRecoveryStore other(Folder.string());
        EXPECT_TRUE(other.LeftCopies().empty());
    } // both runs end without closing: their copies stay, their locks are free

    TRecoveryStore first(Folder.string()), second(Folder.string());
    const std::vector<TRecoveryCopy> left = first.LeftCopies();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].SceneName, "/home/user/proj/wall.cgs") << "newest first";
    EXPECT_EQ(left[0].TimeMs, 2000);
    EXPECT_EQ(ReadBytes(left[0].CopyPath), scene);
    EXPECT_EQ(left[1].SceneName, "");
    EXPECT_TRUE(second.LeftCopies().empty()) << "the copies are being offered by the first";

    // No deletes the older one; Yes makes the newer this run's own copy.
    first.Discard(left[1]);
    first.Adopt(left[0]);
    first.ReleaseLeftCopies();
    EXPECT_TRUE(second.LeftCopies().empty()) << "an adopted copy belongs to a running instance";
    ASSERT_EQ(first.Write("again", "x.cgs", 3000), std::nullopt);
    EXPECT_EQ(ReadBytes(left[0].CopyPath), "again");
    EXPECT_EQ(Files(Folder), (std::vector<std::string>{".cgs", ".info", ".lock"}));
    first.Remove();
    EXPECT_EQ(Files(Folder), std::vector<std::string>{".lock"});
}

TEST_F(RecoveryTest, LockFilesAreNeverLeftToOtherProcesses) {
    // A lock file without a copy (a run that ended between the two) is cleared away.
    fs::create_directories(Folder);
    std::ofstream(Folder / "0123.lock");
    TRecoveryStore store(Folder.string());
    EXPECT_TRUE(store.LeftCopies().empty());
    EXPECT_TRUE(Files(Folder).empty());

    // A child started by the program does not inherit the lock.
    ASSERT_EQ(store.Write("scene", "", 1), std::nullopt);
    const int open = std::system(
        ("ls -l /proc/self/fd/ | grep -c '" + Folder.string() + "' > " + (Dir / "count").string())
            .c_str());
    (void)open;
    EXPECT_EQ(ReadBytes(Dir / "count"), "0\n");
}

TEST_F(RecoveryTest, AFolderThatCannotBeWrittenIsReportedOnceAndRetriedAtTheNextChange) {
    fs::create_directories(Dir / "state");
    std::ofstream(Dir / "state" / "tessarine") << "a file where the folder should be";
    std::vector<std::string> reports;
    std::mutex reportsMutex;
    TRecoveryKeeper keeper(Folder.string(), [&](const std::string& problem) {
        std::lock_guard lock(reportsMutex);
        reports.push_back(problem);
    });
    keeper.SceneIsClean(State);
    int64_t now = 0;
    const auto changeAndSettle = [&] {
        Change();
        for (int i = 0; i < 4; ++i)
            keeper.Look(State, now += TRecoveryKeeper::LookIntervalMs);
        keeper.Wait();
    };
    changeAndSettle();
    changeAndSettle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(Folder.string()), std::string::npos) << reports[0];

    fs::remove(Dir / "state" / "tessarine");
    changeAndSettle();
    EXPECT_EQ(CopyBytes(), SceneFileBytes(State));
    EXPECT_EQ(reports.size(), 1u);
}

TEST(RecoveryQuestionTest, NamesTheSceneAndWhenTheCopyWasWritten) {
    setenv("TZ", "UTC", 1);
    tzset();
    TRecoveryCopy copy{"id", "/x/id.cgs", "/home/user/wall.cgs", 1700000000000};
    EXPECT_EQ(RecoveryQuestion(copy), "Tessarine did not close properly. Recover the unsaved "
                                      "changes to /home/user/wall.cgs (2023-11-14 22:13:20)?");
    copy.SceneName.clear();
    EXPECT_EQ(RecoveryQuestion(copy), "Tessarine did not close properly. Recover the unsaved "
                                      "changes to <noname.cgs> (2023-11-14 22:13:20)?");
}

TEST(RecoveryFolderTest, FollowsXdgStateHome) {
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    const std::pair<const char*, std::string> cases[] = {
        {"/var/state", "/var/state/tessarine/recovery"},
        {"", home + "/.local/state/tessarine/recovery"},
        {"relative/state", home + "/.local/state/tessarine/recovery"},
    };
    for (const auto& [value, expected] : cases) {
        setenv("XDG_STATE_HOME", value, 1);
        EXPECT_EQ(DefaultRecoveryFolder(), expected) << value;
    }
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(DefaultRecoveryFolder(), home + "/.local/state/tessarine/recovery");
}

} // namespace
