// Bounded reads of regular files, and replacing a file through a temporary one beside it.
#include "cg/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- TRegularFile ----

TRegularFile::TRegularFile(const std::string& path) {
    FFd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0) {
        FState = errno == ENOENT ? TState::Missing : TState::CannotOpen;
        return;
    }
    struct stat info;
    if (fstat(FFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        FState = TState::NotRegular;
        close(FFd);
        FFd = -1;
        return;
    }
    FSize = int64_t(info.st_size);
    FState = TState::Open;
}

TRegularFile::~TRegularFile() {
    if (FFd >= 0)
        close(FFd);
}

int64_t TRegularFile::Read(void* buffer, size_t size) {
    if (FFd < 0)
        return -1;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(FFd, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return int64_t(done);
}

// ---- ReplaceFile ----

namespace {
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write replaces: a link is followed, so the link stays and its target gets the
// new bytes.
std::string ReplaceTarget(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return path;
}

// An existing file that may not be written. The mode bits count too, so that a file marked
// read-only stays so even for a user whom the system would let write it.
bool IsLocked(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) != 0)
        return false;
    return access(target.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0;
}

// The permissions of the new file: an existing file's own, else the usual ones.
mode_t ModeFor(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

void FlushFolder(const std::string& folder) {
    if (const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
} // namespace

TReplaceResult ReplaceFile(const std::string& path, std::string_view bytes, TFlush flush) {
    const std::string target = ReplaceTarget(path);
    if (IsLocked(target))
        return TReplaceResult::CannotCreate;
    std::string temporary = FolderOf(target) + "/.tessarine-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return TReplaceResult::CannotCreate;

    bool written = fchmod(fd, ModeFor(target)) == 0 && WriteAll(fd, bytes);
    if (flush == TFlush::ToDisk)
        written = written && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    written = written && rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        unlink(temporary.c_str());
        return TReplaceResult::WriteFailed;
    }
    // The new name is lasting only once the folder itself is on disk.
    if (flush == TFlush::ToDisk)
        FlushFolder(FolderOf(target));
    return TReplaceResult::Replaced;
}
