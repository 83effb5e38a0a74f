// Bounded reads of regular files, and replacing a file the user already has.
#include "cg/SafeFile.h"

#include "cg/InPlaceWrite.h"
#include "cg/WriteTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Why an existing file may not be written, or 0. The mode bits count too, so that a file
// marked read-only stays so even for a user whom the system would let write it.
int LockedReason(const std::string& target, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return (info.st_mode & 0222) == 0 ? EACCES : 0;
}

// The process's umask, read without setting it: umask() can only be read by changing it
// for a moment, and a file another thread makes in that moment would get mode 0666 (the
// recovery copy is written on a thread of its own).
mode_t CurrentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask);
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

mode_t UmaskMode() {
    return 0666 & ~CurrentUmask();
}

// Gives the new file the old one's owner and group; false where this user may not.
bool KeepOwner(int fd, const struct stat& old) {
    struct stat info;
    if (fstat(fd, &info) != 0)
        return false;
    if (info.st_uid == old.st_uid && info.st_gid == old.st_gid)
        return true;
    return fchown(fd, info.st_uid == old.st_uid ? uid_t(-1) : old.st_uid,
                  info.st_gid == old.st_gid ? gid_t(-1) : old.st_gid) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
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

struct TOutcome {
    TReplaceResult Result;
    int Error = 0;
};

// Writes a new file beside target and renames it over target. InPlace when a new file
// cannot stand in for the existing one: the folder takes none, or the old owner or group
// cannot be given to it.
enum class TStep { Done, InPlace };
TStep ReplaceThroughNewFile(const std::string& target, const struct stat* old,
                            std::string_view bytes, TFlush flush, TOutcome& outcome) {
    std::string temporary = FolderOf(target) + "/.tessarine-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        if (old && (errno == EACCES || errno == EPERM))
            return TStep::InPlace;
        outcome = {TReplaceResult::CannotCreate, errno};
        return TStep::Done;
    }
    if (old && !KeepOwner(fd, *old)) {
        close(fd);
        unlink(temporary.c_str());
        return TStep::InPlace;
    }
    // After the owner: a change of owner clears the set-id bits.
    bool written = fchmod(fd, old ? old->st_mode & 07777 : UmaskMode()) == 0 && WriteAll(fd, bytes);
    if (flush == TFlush::ToDisk)
        written = written && fsync(fd) == 0;
    int failure = written ? 0 : errno;
    if (close(fd) != 0 && written) {
        failure = errno;
        written = false;
    }
    if (written && rename(temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
        written = false;
    }
    if (!written) {
        unlink(temporary.c_str());
        outcome = {TReplaceResult::WriteFailed, failure};
        return TStep::Done;
    }
    // The new name is lasting only once the folder itself is on disk.
    if (flush == TFlush::ToDisk)
        FlushFolder(FolderOf(target));
    outcome = {TReplaceResult::Replaced, 0};
    return TStep::Done;
}

TOutcome Replace(const std::string& path, std::string_view bytes, TFlush flush) {
    const TWriteTarget target = ResolveWriteTarget(path);
    if (target.Path.empty())
        return {TReplaceResult::CannotCreate, target.Error};
    struct stat old;
    const bool exists = lstat(target.Path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return {TReplaceResult::CannotCreate, errno};
    if (exists) {
        if (const int reason = LockedReason(target.Path, old))
            return {TReplaceResult::CannotCreate, reason};
    }
    TOutcome outcome{TReplaceResult::Replaced};
    // A new file would part a file from its other names.
    if (!exists || old.st_nlink <= 1) {
        if (ReplaceThroughNewFile(target.Path, exists ? &old : nullptr, bytes, flush, outcome) ==
            TStep::Done)
            return outcome;
    }
    outcome.Result = WriteInPlace(target.Path, bytes, flush, outcome.Error);
    return outcome;
}
} // namespace

TReplaceResult ReplaceFile(const std::string& path, std::string_view bytes, TFlush flush,
                           int* error) {
    const TOutcome outcome = Replace(path, bytes, flush);
    if (error)
        *error = outcome.Error;
    return outcome.Result;
}

std::string ReasonLine(int error) {
    return error == 0 ? std::string() : "\n" + std::string(std::strerror(error));
}
