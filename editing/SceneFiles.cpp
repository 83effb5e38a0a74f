// The rules of the scene file commands on the editor state.
#include "editing/SceneFiles.h"

#include "editing/EditorState.h"
#include "editing/NumberFormat.h"
#include "editing/UndoList.h"
#include "scene/SceneFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <span>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The largest file whose bytes can matter: the header and 99 of the longest records.
constexpr size_t LargestScene = size_t(SceneHeaderSize) + size_t(SceneMaxObjects) * 916;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save replaces: a link is followed, so the link stays and its target gets
// the new scene.
std::string SaveTarget(const std::string& path) {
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

bool WriteAll(int fd, const std::string& bytes) {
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

// The permissions a new file gets: an existing file's own, else the usual ones.
mode_t ModeFor(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string SceneBytes(const TEditorState& state) {
    std::ostringstream out;
    WriteScene(out, std::span(state.Objects.begin() + 1, size_t(state.ObjectCount)));
    return std::move(out).str();
}

enum class TReadFile { Read, CannotOpen, ReadFailed };

// The first bytes of a regular file, up to limit. A pipe, a device or a folder is not
// opened for reading: it could wait or read forever.
TReadFile ReadRegularFile(const std::string& path, size_t limit, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return TReadFile::CannotOpen;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return TReadFile::CannotOpen;
    }
    bytes.assign(limit, '\0');
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = read(fd, bytes.data() + done, limit - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return TReadFile::ReadFailed;
        }
        if (n == 0)
            break;
        done += size_t(n);
    }
    close(fd);
    bytes.resize(done);
    return TReadFile::Read;
}
} // namespace

TSaveResult SaveSceneToFile(TEditorState& state, const std::string& path) {
    const std::string target = SaveTarget(path);
    const std::string bytes = SceneBytes(state);

    std::string temporary = FolderOf(target) + "/.tessarine-XXXXXX";
    const int fd = mkstemp(temporary.data());
    // A file that may not be written is not replaced either.
    const bool locked = access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0;
    if (fd < 0 || locked) {
        if (fd >= 0) {
            close(fd);
            unlink(temporary.c_str());
        }
        state.SceneFileName = path;
        return {TSaveOutcome::CannotCreate, "Cannot create file " + path};
    }

    bool written = fchmod(fd, ModeFor(target)) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    written = written && rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        unlink(temporary.c_str());
        state.SceneFileName.clear(); // the next Save asks for a name
        return {TSaveOutcome::WriteFailed, "Can't save to file " + path};
    }
    // The new name is lasting only once the folder itself is on disk.
    if (const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        fsync(folder);
        close(folder);
    }
    state.SceneFileName = path;
    state.Modified = false;
    return {TSaveOutcome::Saved, {}};
}

TLoadResult LoadSceneFromFile(TEditorState& state, const std::string& path) {
    std::string bytes;
    switch (ReadRegularFile(path, LargestScene, bytes)) {
    case TReadFile::CannotOpen:
        return {TLoadOutcome::CannotOpen, "Cannot open file " + path};
    case TReadFile::ReadFailed:
        return {TLoadOutcome::Unreadable, "Can't load file " + path};
    case TReadFile::Read:
        break;
    }

    std::istringstream in(std::move(bytes));
    TSceneReadResult scene = ReadScene(in, state.StartDirectory);
    switch (scene.Status) {
    case TSceneReadStatus::WrongVersion:
        state.SelectedIndex = 0;
        return {TLoadOutcome::WrongVersion,
                "Incorrect file version: " + FormatGeneralValue(scene.Version)};
    case TSceneReadStatus::Unreadable:
        return {TLoadOutcome::Unreadable, "Can't load file " + path};
    case TSceneReadStatus::Loaded:
        break;
    }

    SaveUndo(state);
    state.UndoSceneFileName = state.SceneFileName;
    state.ObjectCount = int(scene.Objects.size());
    for (int i = 1; i <= state.ObjectCount; ++i)
        state.Objects[i] = std::move(scene.Objects[size_t(i - 1)]);
    state.SelectedIndex = 0;
    state.SceneFileName = path;
    state.Modified = false;
    return {TLoadOutcome::Loaded, {}};
}
