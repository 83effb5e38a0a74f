// The recovery copies of unsaved scenes, kept in one folder. Each running instance owns its
// copy through an flock on a lock file of its own, so a copy whose lock is free was left by
// a run that ended without closing.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A copy in the folder: ID.cgs (the scene as Save writes it), ID.info (the time it was
// written, in milliseconds since the epoch, a line break, then the scene's file name as
// its bytes, nothing for an untitled scene) and ID.lock.
struct TRecoveryCopy {
    std::string Id;
    std::string CopyPath;
    std::string SceneName; // empty for an untitled scene
    int64_t TimeMs = 0;
};

// $XDG_STATE_HOME/tessarine/recovery, or ~/.local/state/tessarine/recovery when that is
// unset or not an absolute path.
std::string DefaultRecoveryFolder();

// Safe to call from any thread; the calls are taken one at a time.
class TRecoveryStore {
public:
    explicit TRecoveryStore(std::string folder);
    // Releases every lock; this run's lock file goes too when it has no copy beside it.
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;

    // The copies of runs that are no longer running, newest first. Each stays locked by
    // this store, so no other instance offers it meanwhile, until Discard, Adopt or
    // ReleaseLeftCopies. A lock file without a copy is cleared away.
    std::vector<TRecoveryCopy> LeftCopies();
    // Deletes a left copy.
    void Discard(const TRecoveryCopy& copy);
    // A left copy becomes this run's own copy; the run must not have one yet.
    void Adopt(const TRecoveryCopy& copy);
    // The left copies not taken stay for a later start.
    void ReleaseLeftCopies();

    // Writes this run's copy (making the folder and taking the lock the first time) with
    // the safe replace; the scene bytes first, then its name and time. Nothing when it was
    // written, otherwise the message for the user.
    std::optional<std::string> Write(std::string_view sceneBytes, const std::string& sceneName,
                                     int64_t timeMs);
    // Deletes this run's copy; the lock stays held.
    void Remove();

private:
    struct THeld {
        std::string Id;
        int Fd;
    };
    std::string PathOf(const std::string& id, const char* suffix) const;
    std::optional<std::string> TakeLock();
    void Unlink(const std::string& id, bool withLock) const;

    std::mutex FMutex;
    std::string FFolder;
    std::string FId; // empty until the first write or an adopted copy
    int FLockFd = -1;
    bool FHasCopy = false;
    std::vector<THeld> FLeft;
};
