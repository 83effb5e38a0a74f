// The recovery copy's timing, and its writing thread.
#include "editing/RecoveryKeeper.h"

#include "editing/EditorState.h"
#include "editing/SceneFiles.h"

#include <QDateTime>

#include <chrono>

// TimeMs counts milliseconds since the epoch; QDateTime turns it into local time, and toLocal8Bit
// gives the bytes for the returned string.
std::string RecoveryQuestion(const TRecoveryCopy& copy) {
    const std::string name = copy.SceneName.empty() ? "<noname.cgs>" : copy.SceneName;
    const QByteArray time =
        QDateTime::fromMSecsSinceEpoch(copy.TimeMs).toString("yyyy-MM-dd HH:mm:ss").toLocal8Bit();
    return "Tessarine did not close properly. Recover the unsaved changes to " + name + " (" +
           time.toStdString() + ")?";
}

// The thread starts in the initialiser list; FThread is declared last, so the mutex, condition
// variables and queue that Run uses already exist.
TRecoveryKeeper::TRecoveryKeeper(std::string folder,
                                 std::function<void(const std::string&)> reportFailure)
    : FStore(std::move(folder)), FReportFailure(std::move(reportFailure)),
      FThread([this] { Run(); }) {}

// FStop is set under the mutex so Run cannot miss it between its check and its wait; Run leaves
// only once the queue is empty, so queued jobs finish first.
TRecoveryKeeper::~TRecoveryKeeper() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

bool TRecoveryKeeper::NeedsCopy(const TEditorState& state, const std::string& bytes) const {
    return state.Modified || bytes != FCleanBytes;
}

// Example with 500 ms looks: a change seen at 500 (last look 0) sets pending-since 0 and last
// change 500; at 1000 only 500 ms were quiet, so it waits; at 1500 the copy is queued. With
// changes at every look, the copy goes out at 9000, when 9000 - 0 reaches LongestWaitMs.
void TRecoveryKeeper::Look(const TEditorState& state, int64_t nowMs) {
    std::string bytes = SceneFileBytes(state);
    if (bytes != FLastLookBytes) {
        if (!FPending)
            FPendingSinceMs = FLastLookMs; // the change came after the last look
        FPending = true;
        FLastChangeMs = nowMs;
        FLastLookBytes = bytes;
    }
    FLastLookMs = nowMs;
    if (!FPending || (nowMs - FLastChangeMs < QuietMs && nowMs - FPendingSinceMs < LongestWaitMs))
        return;
    FPending = false;
    // A scene that matches its file again, and is not flagged Modified, gets its copy removed
    // instead of rewritten.
    if (NeedsCopy(state, bytes))
        QueueWrite(state, std::move(bytes));
    else
        QueueRemove();
}

void TRecoveryKeeper::SceneIsClean(const TEditorState& state) {
    // FLastLookBytes is also set, so the next Look does not take the save or open for a change.
    FCleanBytes = FLastLookBytes = SceneFileBytes(state);
    FPending = false;
    QueueRemove();
}

void TRecoveryKeeper::SceneRecovered(const TEditorState& state) {
    FLastLookBytes = SceneFileBytes(state);
    FCleanBytes.clear(); // never a scene's bytes: the file does not hold this work
    FPending = false;
    // The adopted copy counts as this run's, so a later QueueRemove deletes it and WriteNow skips
    // an unchanged rewrite.
    FHaveCopy = true;
}

void TRecoveryKeeper::WriteNow(const TEditorState& state) {
    std::string bytes = SceneFileBytes(state);
    // Written only when the copy on disk may be stale: a burst still pending, a change since the
    // last look, or no copy yet.
    if (NeedsCopy(state, bytes) && (FPending || bytes != FLastLookBytes || !FHaveCopy))
        QueueWrite(state, std::move(bytes));
    // Waits even when nothing was queued here, so an earlier queued write or remove is finished
    // too.
    Wait();
}

void TRecoveryKeeper::QueueWrite(const TEditorState& state, std::string bytes) {
    FHaveCopy = true;
    // Wall-clock time, unlike Look's steady nowMs, because it is stored in the info file and shown
    // in the question.
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    Queue({true, std::move(bytes), state.SceneFileName, now});
}

void TRecoveryKeeper::QueueRemove() {
    // Without a known copy no job is queued, so each quiet look at a clean scene does not queue a
    // remove.
    if (!FHaveCopy)
        return;
    FHaveCopy = false;
    Queue({false, {}, {}, 0});
}

void TRecoveryKeeper::Queue(TJob job) {
    {
        std::lock_guard lock(FMutex);
        // A newer copy makes a queued one pointless.
        if (job.Write && !FJobs.empty() && FJobs.back().Write)
            FJobs.back() = std::move(job);
        else
            FJobs.push_back(std::move(job));
    }
    FWake.notify_one();
}

void TRecoveryKeeper::Wait() {
    std::unique_lock lock(FMutex);
    // FBusy covers a job already taken off the queue but still on disk; an empty queue alone would
    // return too early.
    FIdle.wait(lock, [this] { return FJobs.empty() && !FBusy; });
}

void TRecoveryKeeper::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
        if (FJobs.empty()) // stopping, with nothing left to do
            return;
        TJob job = std::move(FJobs.front());
        FJobs.pop_front();
        FBusy = true;
        // The mutex is released during disk work so Queue calls from the window never wait for it.
        lock.unlock();
        if (!job.Write) {
            FStore.Remove();
        } else if (const auto problem = FStore.Write(job.Bytes, job.Name, job.TimeMs)) {
            // exchange reads and sets in one step, so at most one failure is ever reported per
            // run.
            if (!FFailureReported.exchange(true) && FReportFailure)
                FReportFailure(*problem);
        }
        lock.lock();
        FBusy = false;
        if (FJobs.empty())
            FIdle.notify_all();
    }
}
