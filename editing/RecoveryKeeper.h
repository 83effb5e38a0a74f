// When the recovery copy of the open scene is written or removed, and the thread that
// writes it so that the window never waits for the disk.
#pragma once

#include "editing/RecoveryStore.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct TEditorState;

// The question the next start asks about a copy left behind, NAME being the scene's file
// name (or <noname.cgs>) and TIME when the copy was written, in local time.
std::string RecoveryQuestion(const TRecoveryCopy& copy);

class TRecoveryKeeper {
public:
    // How often the window looks at the scene, how long a burst of changes must have
    // ended before the copy is written, and the longest a change waits while changes go
    // on (a look's interval less than 10 s, so no change older than 10 s is missed).
    static constexpr int64_t LookIntervalMs = 500;
    static constexpr int64_t QuietMs = 1000;
    static constexpr int64_t LongestWaitMs = 9000;

    // reportFailure is called on the writing thread, for the first failed write of the
    // run only; later failures are retried at the next change without a word.
    TRecoveryKeeper(std::string folder, std::function<void(const std::string&)> reportFailure);
    // Finishes what is queued; the copy on disk stays (the window removes it on close).
    ~TRecoveryKeeper();
    TRecoveryKeeper(const TRecoveryKeeper&) = delete;
    TRecoveryKeeper& operator=(const TRecoveryKeeper&) = delete;

    TRecoveryStore& Store() { return FStore; }

    // A look at the scene, nowMs on a steady clock: a change since the last look starts or
    // extends a burst; the copy is queued once the burst has been quiet for QuietMs, or
    // when its first change has waited LongestWaitMs. A scene without unsaved changes has
    // its copy removed instead.
    void Look(const TEditorState& state, int64_t nowMs);
    // The scene on screen is now what its file holds (saved, opened, new), or is being
    // dropped (the window closes): the copy is removed.
    void SceneIsClean(const TEditorState& state);
    // A recovered scene whose copy this run adopted: the copy holds it already.
    void SceneRecovered(const TEditorState& state);
    // Writes the copy at once when the scene has unsaved changes, and waits until it is
    // on disk (the program is about to end).
    void WriteNow(const TEditorState& state);
    // Waits until everything queued is done.
    void Wait();

private:
    struct TJob {
        bool Write;
        std::string Bytes, Name;
        int64_t TimeMs;
    };
    bool NeedsCopy(const TEditorState& state, const std::string& bytes) const;
    void QueueWrite(const TEditorState& state, std::string bytes);
    void QueueRemove();
    void Queue(TJob job);
    void Run();

    TRecoveryStore FStore;
    std::function<void(const std::string&)> FReportFailure;
    std::atomic<bool> FFailureReported{false};

    // The window's side.
    std::string FCleanBytes;    // the scene as its file holds it
    std::string FLastLookBytes; // the scene at the last look
    int64_t FLastLookMs = 0, FLastChangeMs = 0, FPendingSinceMs = 0;
    bool FPending = false, FHaveCopy = false;

    // The writer's side.
    std::mutex FMutex;
    std::condition_variable FWake, FIdle;
    std::deque<TJob> FJobs;
    bool FBusy = false, FStop = false;
    std::thread FThread;
};
