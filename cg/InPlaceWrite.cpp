// Writing a file in place with a copy of its old bytes kept until the new ones are whole.
#include "cg/InPlaceWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Longest part of the file's name that goes into the copy's name, so that it still fits
// the system's limit of 255 bytes.
constexpr size_t CopyNameMax = 200;

class TFd {
public:
    explicit TFd(int fd) : Fd(fd) {}
    ~TFd() {
        if (Fd >= 0)
            close(Fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd; }
    // Closes now, telling whether the close reported an error.
    bool Close() {
        const int fd = Fd;
        Fd = -1;
        return close(fd) == 0;
    }

private:
    int Fd;
};

// Writes bytes from the start of the file; reached gets how many of them are on it.
bool WriteAt(int fd, std::string_view bytes, size_t& reached, TPWrite write = pwrite) {
    reached = 0;
    while (reached < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + reached, bytes.size() - reached, off_t(reached));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        reached += size_t(n);
    }
    return true;
}

bool ReadAll(int fd, size_t size, std::string& bytes) {
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, bytes.data() + done, size - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += size_t(n);
    }
    bytes.resize(done);
    return true;
}

bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// A new file holding bytes in folder, named after the file it keeps; its path, or empty.
std::string WriteCopy(const std::string& folder, const std::string& name, std::string_view bytes,
                      TFlush flush) {
    std::string path = folder + "/." + name.substr(0, CopyNameMax) + ".old-XXXXXX";
    TFd fd(mkstemp(path.data()));
    if (fd.Get() < 0)
        return {};
    size_t reached = 0;
    bool written = WriteAt(fd.Get(), bytes, reached);
    if (flush == TFlush::ToDisk)
        written = written && fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    if (!written) {
        unlink(path.c_str());
        return {};
    }
    return path;
}

// The copy of the old bytes: beside the file where its folder takes one, else in the
// state folder.
std::string KeepOldBytes(const std::string& target, std::string_view old, TFlush flush) {
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = target.substr(slash + 1);
    std::string copy = WriteCopy(folder, name, old, flush);
    if (copy.empty()) {
        const std::string state = StateFolder();
        if (!state.empty() && MakeFolders(state))
            copy = WriteCopy(state, name, old, flush);
    }
    return copy;
}

// Puts back the first `changed` old bytes and the old length. False when that failed too.
bool PutBack(int fd, std::string_view old, size_t changed, TFlush flush) {
    size_t reached = 0;
    const int failure = errno;
    const bool restored = WriteAt(fd, old.substr(0, std::min(changed, old.size())), reached) &&
                          ftruncate(fd, off_t(old.size())) == 0 &&
                          (flush == TFlush::No || fsync(fd) == 0);
    errno = failure;
    return restored;
}

// Takes the disk space for size bytes, so that a full disk shows before anything is
// overwritten. A file system that cannot reserve space is written without the check.
bool Reserve(int fd, size_t oldSize, size_t size) {
    if (size <= oldSize || fallocate(fd, 0, 0, off_t(size)) == 0)
        return true;
    // The caller puts the old length back, should a failed reservation have changed it.
    return errno == EOPNOTSUPP || errno == ENOSYS;
}
} // namespace

TPWrite InPlacePWrite = pwrite;

std::string StateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::string(state) + "/tessarine";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/state/tessarine";
    return {};
}

TReplaceResult WriteInPlace(const std::string& target, std::string_view bytes, TFlush flush,
                            int& error) {
    TFd fd(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    std::string old;
    if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0) {
        error = errno;
        return TReplaceResult::CannotCreate;
    }
    if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
        return TReplaceResult::CannotCreate;
    }
    if (!ReadAll(fd.Get(), size_t(info.st_size), old)) {
        error = errno;
        return TReplaceResult::CannotCreate;
    }
    const std::string copy = KeepOldBytes(target, old, flush);
    if (copy.empty()) {
        error = errno;
        return TReplaceResult::CannotCreate;
    }

    size_t reached = 0;
    bool written = Reserve(fd.Get(), old.size(), bytes.size()) &&
                   WriteAt(fd.Get(), bytes, reached, InPlacePWrite) &&
                   ftruncate(fd.Get(), off_t(bytes.size())) == 0 &&
                   (flush == TFlush::No || fsync(fd.Get()) == 0);
    bool keepCopy = false;
    if (!written) {
        error = errno;
        // Only the bytes written so far differ from the old ones: putting back no more
        // than those needs no new disk space.
        keepCopy = !PutBack(fd.Get(), old, reached, flush);
    }
    if (!fd.Close() && written) {
        error = errno;
        written = false;
        keepCopy = true; // the file could not be told apart from a half-written one
    }
    if (!keepCopy)
        unlink(copy.c_str());
    return written ? TReplaceResult::Replaced : TReplaceResult::WriteFailed;
}
