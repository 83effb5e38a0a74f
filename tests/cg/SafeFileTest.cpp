// Replacing a file the user already has, as other users would meet it: owners and groups
// kept, in-place writes that never lose the old bytes, links followed or refused, and the
// reason of each failure. Writes as another user run in a forked child that drops root's
// privileges, in a fresh folder under /tmp that every user may enter.
#include "cg/SafeFile.h"

#include "cg/InPlaceWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t Ann = 1001, Bob = 1002, Eve = 1003, Dan = 1004, Nobody = 65534;
constexpr gid_t Users = 100;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct TStatus {
    uid_t Uid;
    gid_t Gid;
    mode_t Mode;
    ino_t Inode;
    nlink_t Links;
};

TStatus StatusOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_ino, info.st_nlink};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
using TNames = std::vector<std::string>;

struct TWrite {
    TReplaceResult Result;
    int Error;
};

// Who writes: a user id, a primary group and further groups, and the state folder it is
// given (empty: XDG_STATE_HOME unset).
struct TWriter {
    uid_t Uid = 0;
    gid_t Gid = 0;
    std::vector<gid_t> Groups;
    std::string StateHome;
};

// Runs ReplaceFile in a child process as writer, so that the user it becomes does not stay
// with the test program.
TWrite WriteAs(const TWriter& writer, const fs::path& path, const std::string& bytes,
               TFlush flush = TFlush::ToDisk) {
    int channel[2];
    if (pipe(channel) != 0)
        return {TReplaceResult::CannotCreate, -1};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        TWrite write{TReplaceResult::CannotCreate, -2}; // -2: could not become the writer
        const bool became = setgroups(writer.Groups.size(), writer.Groups.data()) == 0 &&
                            setgid(writer.Gid) == 0 && setuid(writer.Uid) == 0;
        if (writer.StateHome.empty())
            unsetenv("XDG_STATE_HOME");
        else
            setenv("XDG_STATE_HOME", writer.StateHome.c_str(), 1);
        setenv("HOME", "/nonexistent", 1);
        if (became)
            write.Result = ReplaceFile(path.string(), bytes, flush, &write.Error);
        (void)!::write(channel[1], &write, sizeof write);
        _exit(0);
    }
    close(channel[1]);
    TWrite write{TReplaceResult::CannotCreate, -3}; // -3: no answer
    if (child > 0) {
        (void)!read(channel[0], &write, sizeof write);
        waitpid(child, nullptr, 0);
    }
    close(channel[0]);
    return write;
}

const TWriter Root{};

// A user whose primary group has its id, in that group and the further ones.
TWriter User(uid_t uid, std::vector<gid_t> groups = {}) {
    TWriter writer;
    writer.Uid = uid;
    writer.Gid = gid_t(uid);
    writer.Groups = std::move(groups);
    writer.Groups.push_back(gid_t(uid));
    return writer;
}

// A folder under /tmp that every user may enter, removed after the test.
class SafeFileTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/safefile-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        Dir = folder;
        ASSERT_EQ(chmod(folder, 0755), 0);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // A folder of the given mode and owner.
    fs::path Folder(const std::string& name, mode_t mode, uid_t uid = 0, gid_t gid = 0) {
        const fs::path folder = Dir / name;
        fs::create_directories(folder);
        EXPECT_EQ(chown(folder.c_str(), uid, gid), 0);
        EXPECT_EQ(chmod(folder.c_str(), mode), 0);
        return folder;
    }
    // A file holding bytes, of the given owner and mode.
    static void File(const fs::path& path, const std::string& bytes, uid_t uid, gid_t gid,
                     mode_t mode) {
        WriteBytes(path, bytes);
        EXPECT_EQ(chown(path.c_str(), uid, gid), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
    }
    // A link at path to target, owned by uid.
    static void Link(const fs::path& target, const fs::path& path, uid_t uid) {
        fs::create_symlink(target, path);
        EXPECT_EQ(lchown(path.c_str(), uid, uid), 0);
    }

    fs::path Dir;
};

// Writing as other users needs root to become them. Without root the test is skipped,
// except in CI, where a skip would hide that these paths went untested.
class SafeFileAsUsersTest : public SafeFileTest {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            if (std::getenv("CI"))
                FAIL() << "these tests write as other users and must run as root";
            GTEST_SKIP() << "not root: cannot write as other users";
        }
        SafeFileTest::SetUp();
    }
};

// The old owner and group stay, whether a new file takes them (root may give any owner, a
// member any of its groups) or the file is written in place (another user's file).
TEST_F(SafeFileAsUsersTest, OwnerGroupAndModeAreKept) {
    struct TCase {
        const char* What;
        TWriter Writer;
        uid_t Uid;
        gid_t Gid;
        bool SameFile; // written in place
    };
    const TCase cases[] = {
        {"root writes nobody's file", Root, Nobody, Users, false},
        {"a member writes its own file of the group", User(Bob, {Users}), Bob, Users, false},
        {"a member writes another user's file of the group", User(Bob, {Users}), Nobody, Users,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path team = Folder("team", 0775, 0, Users);
        File(team / "a.cgi", "old", c.Uid, c.Gid, 0664);
        const ino_t before = StatusOf(team / "a.cgi").Inode;

        const TWrite write = WriteAs(c.Writer, team / "a.cgi", "new bytes");
        ASSERT_EQ(write.Result, TReplaceResult::Replaced) << std::strerror(write.Error);
        EXPECT_EQ(ReadBytes(team / "a.cgi"), "new bytes");
        const TStatus after = StatusOf(team / "a.cgi");
        EXPECT_EQ(after.Uid, c.Uid);
        EXPECT_EQ(after.Gid, c.Gid);
        EXPECT_EQ(after.Mode, mode_t(0664));
        EXPECT_EQ(after.Inode == before, c.SameFile);
        EXPECT_EQ(Names(team), TNames{"a.cgi"}) << "no temporary file or copy is left";
        fs::remove_all(team);
    }
}

// A file with other names is written in place, so every name shows the new bytes.
TEST_F(SafeFileTest, AFileWithOtherNamesIsWrittenInPlace) {
    WriteBytes(Dir / "a.cgs", "old");
    fs::create_hard_link(Dir / "a.cgs", Dir / "b.cgs");
    ASSERT_EQ(ReplaceFile((Dir / "a.cgs").string(), "new", TFlush::ToDisk),
              TReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(Dir / "b.cgs"), "new");
    EXPECT_EQ(StatusOf(Dir / "a.cgs").Links, nlink_t(2));
    EXPECT_EQ(Names(Dir), (TNames{"a.cgs", "b.cgs"}));
}

int NewByteWrites = 0;
ssize_t CountedWrite(int fd, const void* buffer, size_t size, off_t offset) {
    ++NewByteWrites;
    return pwrite(fd, buffer, size, offset);
}

// An in-place write whose bytes do not fit fails before any old byte is overwritten. The
// limit on file sizes stands in for a full disk.
TEST_F(SafeFileTest, AnInPlaceWriteThatDoesNotFitTouchesNothing) {
    const std::string old(500, 'o');
    WriteBytes(Dir / "a.cgs", old);
    fs::create_hard_link(Dir / "a.cgs", Dir / "b.cgs");

    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    NewByteWrites = 0;
    InPlacePWrite = CountedWrite;
    int error = 0;
    const TReplaceResult result =
        ReplaceFile((Dir / "a.cgs").string(), std::string(3000, 'n'), TFlush::ToDisk, &error);
    InPlacePWrite = pwrite;
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, TReplaceResult::WriteFailed);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(NewByteWrites, 0);
    EXPECT_EQ(ReadBytes(Dir / "a.cgs"), old);
    EXPECT_EQ(Names(Dir), (TNames{"a.cgs", "b.cgs"})) << "the copy of the old bytes is gone";
}

// Writes the first 1000 bytes, then fails as a failing disk does.
ssize_t FailAfter1000Bytes(int fd, const void* buffer, size_t size, off_t offset) {
    if (offset >= 1000) {
        errno = EIO;
        return -1;
    }
    return pwrite(fd, buffer, std::min<size_t>(size, size_t(1000 - offset)), offset);
}

TEST_F(SafeFileTest, AnInPlaceWriteThatStopsHalfwayIsUndone) {
    for (const size_t newSize : {2000, 5000}) {
        SCOPED_TRACE(newSize);
        const std::string old(3000, 'o');
        WriteBytes(Dir / "a.cgs", old);
        fs::create_hard_link(Dir / "a.cgs", Dir / "b.cgs");
        InPlacePWrite = FailAfter1000Bytes;
        int error = 0;
        const TReplaceResult result = ReplaceFile(
            (Dir / "a.cgs").string(), std::string(newSize, 'n'), TFlush::ToDisk, &error);
        InPlacePWrite = pwrite;
        EXPECT_EQ(result, TReplaceResult::WriteFailed);
        EXPECT_EQ(error, EIO);
        EXPECT_EQ(ReadBytes(Dir / "b.cgs"), old);
        EXPECT_EQ(Names(Dir), (TNames{"a.cgs", "b.cgs"}));
        fs::remove(Dir / "a.cgs");
        fs::remove(Dir / "b.cgs");
    }
}

// A file the user may write in a folder that takes no new file is written in place, its
// old bytes kept meanwhile in the state folder; without any place for them it is refused.
// The link lies in another folder that the user may write, so a temporary file made
// beside the link instead of beside the file would be noticed.
TEST_F(SafeFileAsUsersTest, AFolderThatTakesNoNewFileGetsTheFileWrittenInPlace) {
    const fs::path locked = Folder("locked", 0755);
    const fs::path own = Folder("own", 0755, Ann, Ann);
    const fs::path state = Folder("state", 0755, Ann, Ann);
    File(locked / "a.cgs", "old", Ann, Ann, 0644);
    Link(locked / "a.cgs", own / "a.cgs", Ann);
    TWriter ann = User(Ann);
    ann.StateHome = state.string();

    const TWrite write = WriteAs(ann, own / "a.cgs", "new");
    ASSERT_EQ(write.Result, TReplaceResult::Replaced) << std::strerror(write.Error);
    EXPECT_EQ(ReadBytes(locked / "a.cgs"), "new");
    EXPECT_TRUE(fs::is_symlink(own / "a.cgs"));
    EXPECT_EQ(Names(own), TNames{"a.cgs"});
    EXPECT_EQ(Names(state / "tessarine"), TNames{}) << "the copy is removed once written";

    TWriter nowhere = ann;
    nowhere.StateHome = (locked / "state").string();
    const TWrite refused = WriteAs(nowhere, own / "a.cgs", "newer");
    EXPECT_EQ(refused.Result, TReplaceResult::CannotCreate);
    EXPECT_EQ(refused.Error, EACCES);
    EXPECT_EQ(ReadBytes(locked / "a.cgs"), "new");
}

// A file the user may not write is refused even where the folder would let a new file be
// renamed over it: another user's file, the user's own file that only its group may write
// (the owner's bits count for the owner), and a file that nobody may write, even for root.
TEST_F(SafeFileAsUsersTest, AFileTheUserMayNotWriteIsRefused) {
    const fs::path open = Folder("open", 0777);
    File(open / "bob.cgs", "bob's", Bob, Bob, 0644);
    File(open / "group.cgs", "group's", Ann, Ann, 0464);
    File(open / "strip.bmp", "read-only", 0, 0, 0444);

    for (const char* name : {"bob.cgs", "group.cgs"}) {
        SCOPED_TRACE(name);
        const std::string before = ReadBytes(open / name);
        const TWrite ann = WriteAs(User(Ann), open / name, "ann's");
        EXPECT_EQ(ann.Result, TReplaceResult::CannotCreate);
        EXPECT_EQ(ann.Error, EACCES);
        EXPECT_EQ(ReadBytes(open / name), before);
    }
    EXPECT_EQ(StatusOf(open / "bob.cgs").Uid, Bob);

    const TWrite root = WriteAs(Root, open / "strip.bmp", "new");
    EXPECT_EQ(root.Result, TReplaceResult::CannotCreate);
    EXPECT_EQ(ReadBytes(open / "strip.bmp"), "read-only");
    EXPECT_EQ(StatusOf(open / "strip.bmp").Mode, mode_t(0444));
    EXPECT_EQ(Names(open), (TNames{"bob.cgs", "group.cgs", "strip.bmp"}));
}

// A link in a sticky folder that everyone may write is followed only when the writer or
// the folder's owner made it, wherever it stands on the way to the file.
TEST_F(SafeFileAsUsersTest, LinksPlantedInASharedStickyFolderAreRefused) {
    const fs::path secret = Folder("secret", 0700) / "key.cgi";
    struct TCase {
        const char* What;
        mode_t FolderMode;
        uid_t FolderOwner, LinkOwner;
        bool ThroughFolderLink, ThroughOuterLink;
        bool Followed;
    };
    const TCase cases[] = {
        {"another user's link", 01777, 0, Eve, false, false, false},
        {"another user's link to the folder", 01777, 0, Eve, true, false, false},
        {"another user's link reached through the writer's link", 01777, 0, Eve, false, true,
         false},
        {"the writer's own link", 01777, 0, 0, false, false, true},
        {"the folder owner's link", 01777, Dan, Dan, false, false, true},
        {"a sticky folder not everyone may write", 01775, 0, Eve, false, false, true},
        {"a folder everyone may write, not sticky", 0777, 0, Eve, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        File(secret, "secret", 0, 0, 0600);
        const fs::path shared = Folder("shared", c.FolderMode, c.FolderOwner, c.FolderOwner);
        fs::path path = shared / "t.cgi";
        if (c.ThroughFolderLink) {
            Link(secret.parent_path(), shared / "folder", c.LinkOwner);
            path = shared / "folder" / "key.cgi";
        } else {
            Link(secret, shared / "t.cgi", c.LinkOwner);
        }
        if (c.ThroughOuterLink) {
            Link(path, Dir / "outer.cgi", 0);
            path = Dir / "outer.cgi";
        }

        const TWrite write = WriteAs(Root, path, "written");
        EXPECT_EQ(write.Result,
                  c.Followed ? TReplaceResult::Replaced : TReplaceResult::CannotCreate);
        EXPECT_EQ(write.Error, c.Followed ? 0 : EACCES);
        EXPECT_EQ(ReadBytes(secret), c.Followed ? "written" : "secret");
        EXPECT_EQ(StatusOf(secret).Mode, mode_t(0600));
        fs::remove_all(shared);
        fs::remove(Dir / "outer.cgi");
    }
}

// A dangling link stays a link: the file it names is created, in its own folder.
TEST_F(SafeFileTest, ADanglingLinkGetsItsTargetCreated) {
    const fs::path links = Dir / "links", targets = Dir / "targets";
    fs::create_directories(links);
    fs::create_directories(targets);
    fs::create_symlink("../targets/new.cgi", links / "new.cgi");
    const mode_t previous = umask(022);
    const TReplaceResult result = ReplaceFile((links / "new.cgi").string(), "bytes", TFlush::No);
    umask(previous);
    ASSERT_EQ(result, TReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(links / "new.cgi"));
    EXPECT_EQ(ReadBytes(targets / "new.cgi"), "bytes");
    EXPECT_EQ(StatusOf(targets / "new.cgi").Mode, mode_t(0644));
    EXPECT_EQ(Names(links), TNames{"new.cgi"});
}

// Failures say why: a missing folder, a folder in place of the file, a loop of links.
TEST_F(SafeFileTest, FailuresGiveTheSystemsReason) {
    fs::create_directory(Dir / "folder.cgs");
    fs::create_symlink(Dir / "loop2", Dir / "loop1");
    fs::create_symlink(Dir / "loop1", Dir / "loop2");
    const std::pair<fs::path, int> cases[] = {
        {Dir / "missing" / "a.cgs", ENOENT},
        {Dir / "folder.cgs", EISDIR},
        {Dir / "loop1", ELOOP},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        int error = 0;
        EXPECT_EQ(ReplaceFile(path.string(), "x", TFlush::No, &error),
                  TReplaceResult::CannotCreate);
        EXPECT_EQ(error, reason);
    }
}

} // namespace
