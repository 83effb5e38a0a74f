// The recovery folder: this run's copy under its lock, and the copies runs left behind.
#include "editing/RecoveryStore.h"

#include "cg/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Four 32-bit values from std::random_device, each as eight hex digits: a 32-character id.
std::string RandomId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", unsigned(device()));
        id += part;
    }
    return id;
}

// Device and inode of the open descriptor against what the path names now; a lock file renamed or
// replaced after open no longer matches.
bool SameFile(int fd, const std::string& path) {
    struct stat open, named;
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// An empty string when the file cannot be opened or read; at most 65536 bytes are read.
std::string ReadSmallFile(const std::string& path) {
    TRegularFile file(path);
    std::string bytes;
    if (!file.IsOpen() || !file.ReadUpTo(65536, bytes))
        return {};
    return bytes;
}
} // namespace

std::string DefaultRecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state && state[0] == '/')
        base = state;
    else
        base = std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/.local/state";
    return base + "/tessarine/recovery";
}

TRecoveryStore::TRecoveryStore(std::string folder) : FFolder(std::move(folder)) {}

TRecoveryStore::~TRecoveryStore() {
    // Called before taking FMutex because ReleaseLeftCopies locks it itself and std::mutex cannot
    // be locked twice by one thread.
    ReleaseLeftCopies();
    std::lock_guard lock(FMutex);
    if (FLockFd < 0)
        return;
    // With a copy on disk, only the descriptor is closed: the lock file stays with its flock free,
    // so a later start finds the copy as left behind.
    if (!FHasCopy)
        Unlink(FId, true);
    close(FLockFd);
}

std::string TRecoveryStore::PathOf(const std::string& id, const char* suffix) const {
    return FFolder + "/" + id + suffix;
}

// unlink results are ignored; a file already gone is no problem.
void TRecoveryStore::Unlink(const std::string& id, bool withLock) const {
    unlink(PathOf(id, ".cgs").c_str());
    unlink(PathOf(id, ".info").c_str());
    if (withLock)
        unlink(PathOf(id, ".lock").c_str());
}

// The lock file is locked before it gets its name, so no other instance ever finds it
// unlocked while this run is alive.
std::optional<std::string> TRecoveryStore::TakeLock() {
    std::error_code error;
    // create_directories returns true only when it made the folder, so an existing folder keeps
    // its mode.
    if (std::filesystem::create_directories(FFolder, error))
        chmod(FFolder.c_str(), 0700); // the copies are the user's work: for no one else
    if (error)
        return "Can't make the recovery folder " + FFolder + ": " + error.message();
    std::string temporary = FFolder + "/.lock-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "Can't write in the recovery folder " + FFolder + ": " + std::strerror(errno);
    // The lock goes on the temporary's inode; the hard link below names that same inode, so the
    // lock is held from the moment the name exists.
    flock(fd, LOCK_EX | LOCK_NB);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string id = RandomId();
        // link fails with EEXIST rather than replacing another run's lock file; up to eight ids
        // are tried, and any other error stops the attempts.
        if (link(temporary.c_str(), PathOf(id, ".lock").c_str()) == 0) {
            unlink(temporary.c_str());
            FId = id;
            FLockFd = fd;
            return std::nullopt;
        }
        if (errno != EEXIST)
            break;
    }
    // errno is saved before unlink and close can change it.
    const std::string reason = std::strerror(errno);
    unlink(temporary.c_str());
    close(fd);
    return "Can't write in the recovery folder " + FFolder + ": " + reason;
}

std::optional<std::string> TRecoveryStore::Write(std::string_view sceneBytes,
                                                 const std::string& sceneName, int64_t timeMs) {
    std::lock_guard lock(FMutex);
    // The folder and lock are taken at the first write; on failure FLockFd stays -1, so the next
    // Write tries again.
    if (FLockFd < 0)
        if (auto problem = TakeLock())
            return problem;
    const std::string copy = PathOf(FId, ".cgs");
    if (ReplaceFile(copy, sceneBytes, TFlush::ToDisk) != TReplaceResult::Replaced)
        return "Can't write the recovery copy " + copy;
    // Set once the scene bytes are replaced, even if the info file then fails; LeftCopies falls
    // back to the copy's mtime when the info has no line break.
    FHasCopy = true;
    // For example "12345\nscene.cgs"; an untitled scene leaves nothing after the line break.
    const std::string info = std::to_string(timeMs) + "\n" + sceneName;
    if (ReplaceFile(PathOf(FId, ".info"), info, TFlush::ToDisk) != TReplaceResult::Replaced)
        return "Can't write the recovery copy " + PathOf(FId, ".info");
    return std::nullopt;
}

void TRecoveryStore::Remove() {
    std::lock_guard lock(FMutex);
    if (!FHasCopy)
        return;
    // The lock file and FId stay, so the next Write uses the same id without a new lock.
    Unlink(FId, false);
    FHasCopy = false;
}

std::vector<TRecoveryCopy> TRecoveryStore::LeftCopies() {
    std::lock_guard lock(FMutex);
    std::vector<TRecoveryCopy> copies;
    DIR* dir = opendir(FFolder.c_str());
    if (!dir)
        return copies;
    std::vector<std::string> ids;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Names starting with a dot are skipped, which leaves out the ".lock-XXXXXX" temporaries;
        // "a.lock" gives the id "a".
        if (name[0] != '.' && name.size() > 5 && name.ends_with(".lock"))
            ids.push_back(name.substr(0, name.size() - 5));
    }
    closedir(dir);
    for (const std::string& id : ids) {
        // This run's own id and copies already held are skipped, so a second call does not lock or
        // list them again.
        const bool known = id == FId || std::any_of(FLeft.begin(), FLeft.end(),
                                                    [&id](const THeld& h) { return h.Id == id; });
        if (known)
            continue;
        const std::string lockPath = PathOf(id, ".lock");
        // O_NOFOLLOW: a symbolic link named as a lock file is not followed.
        const int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Held: its run is still going. Renamed or deleted meanwhile: not a copy any more.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, lockPath)) {
            close(fd);
            continue;
        }
        TRecoveryCopy copy{id, PathOf(id, ".cgs"), {}, 0};
        struct stat st;
        if (stat(copy.CopyPath.c_str(), &st) != 0) {
            // Removed while this store holds the free lock, so no running instance owns it.
            Unlink(id, true);
            close(fd);
            continue;
        }
        // The mtime in milliseconds is the fallback; the info's first line replaces it when a line
        // break is present.
        copy.TimeMs = int64_t(st.st_mtime) * 1000;
        const std::string info = ReadSmallFile(PathOf(id, ".info"));
        const size_t newline = info.find('\n');
        if (newline != std::string::npos) {
            copy.TimeMs = std::strtoll(info.c_str(), nullptr, 10);
            copy.SceneName = info.substr(newline + 1);
        }
        // The descriptor stays open, since closing it would free the flock.
        FLeft.push_back({id, fd});
        copies.push_back(std::move(copy));
    }
    // Stable, so copies with equal times keep the order the directory listed them in.
    std::stable_sort(
        copies.begin(), copies.end(),
        [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.TimeMs > b.TimeMs; });
    return copies;
}

void TRecoveryStore::Discard(const TRecoveryCopy& copy) {
    std::lock_guard lock(FMutex);
    const auto held = std::find_if(FLeft.begin(), FLeft.end(),
                                   [&copy](const THeld& h) { return h.Id == copy.Id; });
    if (held == FLeft.end())
        return;
    // Only a copy this store holds is deleted; any other is ignored.
    Unlink(copy.Id, true);
    close(held->Fd);
    FLeft.erase(held);
}

void TRecoveryStore::Adopt(const TRecoveryCopy& copy) {
    std::lock_guard lock(FMutex);
    const auto held = std::find_if(FLeft.begin(), FLeft.end(),
                                   [&copy](const THeld& h) { return h.Id == copy.Id; });
    // Refused once this run has a lock of its own; otherwise the held descriptor becomes this
    // run's lock and FHasCopy keeps the files when the store closes.
    if (held == FLeft.end() || FLockFd >= 0)
        return;
    FId = copy.Id;
    FLockFd = held->Fd;
    FHasCopy = true;
    FLeft.erase(held);
}

void TRecoveryStore::ReleaseLeftCopies() {
    std::lock_guard lock(FMutex);
    for (const THeld& held : FLeft)
        close(held.Fd);
    FLeft.clear();
}
