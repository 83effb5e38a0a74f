// TThumbnailLoader: a category's thumbnails decoded on a thread of their own, the visible
// ones first, each version of a file once, kept in a cache of bounded size.
#pragma once

#include "editing/TextureBrowser.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class TThumbnailLoader : public QObject {
public:
    // Thumbnails kept for files read before, the least recently used going first past it:
    // 4,096 of 16 KiB, 64 MiB at most, more than the largest category a user browses.
    static constexpr int CacheLimit = 4096;

    explicit TThumbnailLoader(QObject* parent = nullptr);
    ~TThumbnailLoader() override;

    // Starts reading a page's files (paths to open), those at indices first ... last before
    // the others. What is still pending or arriving of an earlier page is dropped.
    void Load(const std::vector<std::string>& paths, int first, int last);
    // Reads the pending files at indices first ... last next (the grid was scrolled).
    void Prioritize(int first, int last);
    // Whether every file of the page has arrived.
    bool PageRead() const { return Arrived == PageSize; }
    // While held, the reading thread starts no new file: what the window does with a page
    // before its thumbnails arrive can be driven step by step.
    void Hold(bool held);

    // On the thread the loader belongs to, as each file arrives, then once when all have.
    std::function<void(int index, const TThumbnail& thumbnail)> OnThumbnail;
    std::function<void()> OnPageRead;

private:
    void Run();
    TThumbnail Read(const std::string& path);
    void Deliver(int generation, int index, const TThumbnail& thumbnail);

    // Shared with the reading thread, under Lock.
    std::mutex Lock;
    std::condition_variable Wake;
    bool Stopping = false;
    bool Held = false;
    int Generation = 0;
    std::vector<std::string> Paths;
    std::deque<int> Pending;

    // Only the reading thread uses the cache.
    struct TCached {
        TThumbnail Thumbnail;
        std::list<std::string>::iterator Use;
    };
    std::unordered_map<std::string, TCached> Cache;
    std::list<std::string> Uses; // most recent first

    // The window's thread only.
    int Shown = 0; // the generation it shows
    int PageSize = 0;
    int Arrived = 0;

    std::thread Reader; // last: started once everything above exists
};
