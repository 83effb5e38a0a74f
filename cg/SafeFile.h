// Reading a file that a user or another file names, and replacing a file the user already
// has, so that no link, special file or announced size can make either go wrong.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A regular file opened for reading. It is opened without waiting and checked as the open
// file, not by its name first: a pipe, a device or a folder is never read (a pipe could
// wait for ever, a device read for ever), and nothing can be swapped in between.
class TRegularFile {
public:
    enum class TState {
        Open,
        Missing,    // no file of that name
        NotRegular, // a pipe, socket, device or folder
        CannotOpen, // no permission, or another error
    };

    explicit TRegularFile(const std::string& path);
    ~TRegularFile();
    TRegularFile(const TRegularFile&) = delete;
    TRegularFile& operator=(const TRegularFile&) = delete;

    TState State() const { return FState; }
    bool IsOpen() const { return FState == TState::Open; }

    // The size the file system reports; some files (those under /proc) report 0 and still
    // hold bytes, so a read never trusts it as a bound.
    int64_t Size() const { return FSize; }

    // Reads up to size bytes into buffer from where the last read ended; fewer only at the
    // end of the file. -1 when the read fails.
    int64_t Read(void* buffer, size_t size);

    // Reads on to the end of the file into bytes (anything with resize and data:
    // std::string, QByteArray), but keeps at most largest + 1 bytes, so that
    // bytes.size() > largest tells a file larger than wanted. The store grows with what is
    // read, so a small file never costs largest bytes; reads ask for whole steps of 64 KiB
    // (files under /proc want that), so at most one step more is read. False when a read
    // fails.
    template <class TBytes> bool ReadUpTo(size_t largest, TBytes& bytes);

private:
    int FFd = -1;
    TState FState = TState::CannotOpen;
    int64_t FSize = 0;
};

template <class TBytes> bool TRegularFile::ReadUpTo(size_t largest, TBytes& bytes) {
    constexpr size_t Step = 65536;
    const size_t most = (largest / Step + 1) * Step;
    const size_t expected = std::min(size_t(std::max<int64_t>(FSize, 0)), largest) + 1;
    size_t capacity = std::min(most, (expected + Step - 1) / Step * Step);
    size_t done = 0;
    for (;;) {
        bytes.resize(decltype(bytes.size())(capacity));
        const int64_t n = Read(bytes.data() + done, capacity - done);
        if (n < 0)
            return false;
        done += size_t(n);
        if (done < capacity || done > largest)
            break;
        capacity = std::min(most, capacity * 2);
    }
    bytes.resize(decltype(bytes.size())(std::min(done, largest + 1)));
    return true;
}

enum class TReplaceResult {
    Replaced,
    CannotCreate, // no new file could be made there, or the old one may not be written
    WriteFailed,  // writing, flushing or renaming failed; the old file is as it was
};

enum class TFlush { ToDisk, No };

// Writes bytes to path as a careful editor does, so that a failure never leaves a cut or
// lost file:
// - Normally through a new file made with mkstemp beside the file written (a short hidden
//   name, so a long file name still fits), given the old file's owner, group and mode (a
//   new file gets the mode the umask gives), and renamed over it only once it is whole.
// - In place (see WriteInPlace) where a new file cannot stand in for the old one: the old
//   owner or group cannot be given to it (another user's file), the file has other hard
//   links, or the folder takes no new file while the file itself may be written.
// - Links are followed, in the folders and at the end, so a link stays a link and its
//   target gets the bytes (a dangling link's target is created), but a link that someone
//   else planted in a sticky, world-writable folder is refused.
// - A file the user may not write, or that has no write permission for anyone, is not
//   replaced; nor is anything but a regular file.
// With TFlush::ToDisk the bytes and the new name are forced to the disk before returning.
// error, when given, gets the system's reason of a failure (errno), 0 on success.
TReplaceResult ReplaceFile(const std::string& path, std::string_view bytes, TFlush flush,
                           int* error = nullptr);

// The system's reason for error as the second line of a message ("\nNo space left on
// device"); empty when there is none (0).
std::string ReasonLine(int error);
