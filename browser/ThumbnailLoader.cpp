// TThumbnailLoader: thumbnails read off the window's thread, cached by file version.
#include "browser/ThumbnailLoader.h"

#include "cg/TextureStore.h"
#include "editing/TextureBrowser.h"

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {
// The key joins the path with device, inode, size and modification time, so a rewritten or
// replaced file gets a new key and never meets an older thumbnail.
std::string CacheKey(const std::string& path, const TFileIdentity& id) {
    return path + '\n' + std::to_string(id.Device) + ':' + std::to_string(id.Inode) + ':' +
           std::to_string(id.Size) + ':' + std::to_string(id.ModifiedNs);
}
} // namespace

TThumbnailLoader::TThumbnailLoader(QObject* parent) : QObject(parent), Reader([this] { Run(); }) {}

// Stopping is set under Lock so the waiting thread cannot miss it; join waits for a read in
// progress to end.
TThumbnailLoader::~TThumbnailLoader() {
    {
        const std::lock_guard guard(Lock);
        Stopping = true;
    }
    Wake.notify_one();
    Reader.join();
}

void TThumbnailLoader::Load(const std::vector<std::string>& paths, int first, int last) {
    {
        const std::lock_guard guard(Lock);
        // A new generation makes Deliver drop everything still queued for an earlier page.
        Shown = ++Generation;
        Paths = paths;
        Pending.clear();
        const int count = int(paths.size());
        first = std::clamp(first, 0, count);
        // last may be clamped to first - 1, an empty range. With 10 paths, first 3 and last 5,
        // Pending becomes 3, 4, 5, 0, 1, 2, 6, 7, 8, 9.
        last = std::clamp(last, first - 1, count - 1);
        for (int i = first; i <= last; ++i)
            Pending.push_back(i);
        for (int i = 0; i < count; ++i)
            if (i < first || i > last)
                Pending.push_back(i);
        PageSize = count;
        Arrived = 0;
    }
    Wake.notify_one();
    // An empty page gets no Deliver call, so its OnPageRead is reported here.
    if (PageSize == 0 && OnPageRead)
        OnPageRead();
}

void TThumbnailLoader::Prioritize(int first, int last) {
    const std::lock_guard guard(Lock);
    // stable_partition keeps the queue order within the moved range and within the rest.
    std::stable_partition(Pending.begin(), Pending.end(),
                          [first, last](int i) { return i >= first && i <= last; });
}

void TThumbnailLoader::Hold(bool held) {
    {
        const std::lock_guard guard(Lock);
        Held = held;
    }
    Wake.notify_one();
}

void TThumbnailLoader::Run() {
    // Below the window's thread: on a busy machine the thumbnails wait, not the window.
    ::setpriority(PRIO_PROCESS, ::gettid(), 10);
    for (;;) {
        std::unique_lock guard(Lock);
        // A held loader sleeps even with files pending; Hold(false) wakes it.
        Wake.wait(guard, [this] { return Stopping || (!Held && !Pending.empty()); });
        if (Stopping)
            return;
        const int index = Pending.front();
        Pending.pop_front();
        const std::string path = Paths[size_t(index)];
        const int generation = Generation;
        // Lock is released before the slow read so Load, Prioritize and Hold do not wait for it;
        // the generation travels with the result so it can be judged later.
        guard.unlock();
        const TThumbnail thumbnail = Read(path);
        // The queued call runs Deliver on the loader's own thread, where OnThumbnail and the page
        // counters live.
        QMetaObject::invokeMethod(
            this, [this, generation, index, thumbnail] { Deliver(generation, index, thumbnail); },
            Qt::QueuedConnection);
    }
}

TThumbnail TThumbnailLoader::Read(const std::string& path) {
    const std::optional<TFileIdentity> before = FileIdentity(path);
    const std::string key = before ? CacheKey(path, *before) : std::string();
    // A hit needs a file identity; it moves the entry's key to the front of Uses, most recent
    // first.
    if (const auto hit = Cache.find(key); before && hit != Cache.end()) {
        Uses.splice(Uses.begin(), Uses, hit->second.Use);
        return hit->second.Thumbnail;
    }
    const TThumbnail thumbnail = ReadThumbnail(path);
    // A failed read is not cached, so the file is tried again the next time.
    if (!thumbnail.Error.empty())
        return thumbnail;
    // A file rewritten while it was read is not kept under a version it may not be.
    if (FileIdentity(path) != before)
        return thumbnail;
    Uses.push_front(key);
    Cache[key] = {thumbnail, Uses.begin()};
    // Past CacheLimit the least recently used entry, at the back of Uses, is dropped.
    if (int(Uses.size()) > CacheLimit) {
        Cache.erase(Uses.back());
        Uses.pop_back();
    }
    return thumbnail;
}

void TThumbnailLoader::Deliver(int generation, int index, const TThumbnail& thumbnail) {
    // A thumbnail of an earlier page is neither counted nor passed on.
    if (generation != Shown)
        return;
    ++Arrived;
    if (OnThumbnail)
        OnThumbnail(index, thumbnail);
    if (Arrived == PageSize && OnPageRead)
        OnPageRead();
}
