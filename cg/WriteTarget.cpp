// Following links to the file a write lands in, refusing links planted by someone else.
#include "cg/WriteTarget.h"

#include <cerrno>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// As many links as the system follows in one path.
constexpr int MaxLinks = 40;

void AppendParts(const std::string& path, std::deque<std::string>& parts, bool atFront) {
    std::vector<std::string> found;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            found.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (atFront)
        parts.insert(parts.begin(), found.begin(), found.end());
    else
        parts.insert(parts.end(), found.begin(), found.end());
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// A link someone else may have planted for this user to write through: it lies in a
// sticky folder that everyone may write, and neither this user nor the folder's owner
// made it.
bool IsPlanted(const struct stat& link, const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return true;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return shared && link.st_uid != geteuid() && link.st_uid != info.st_uid;
}

std::string ReadLink(const std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return {};
        if (size_t(n) < target.size())
            return target.substr(0, size_t(n));
        target.resize(target.size() * 2);
    }
}

std::string CurrentFolder() {
    std::string folder(4096, '\0');
    while (!getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return {};
        folder.resize(folder.size() * 2);
    }
    return folder.c_str();
}
} // namespace

TWriteTarget ResolveWriteTarget(const std::string& path) {
    if (path.empty())
        return {{}, ENOENT};
    std::string resolved = "/";
    if (path[0] != '/') {
        resolved = CurrentFolder();
        if (resolved.empty())
            return {{}, errno};
    }
    std::deque<std::string> parts;
    AppendParts(path, parts, false);
    int links = 0;
    while (!parts.empty()) {
        const std::string part = parts.front();
        parts.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            resolved = Parent(resolved);
            continue;
        }
        const std::string next = Join(resolved, part);
        struct stat info;
        if (lstat(next.c_str(), &info) != 0) {
            // Only the last part may be missing: it is the file the write creates.
            if (errno == ENOENT && parts.empty())
                return {next, 0};
            return {{}, errno};
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!parts.empty() && !S_ISDIR(info.st_mode))
                return {{}, ENOTDIR};
            resolved = next;
            continue;
        }
        if (++links > MaxLinks)
            return {{}, ELOOP};
        if (IsPlanted(info, resolved))
            return {{}, EACCES};
        const std::string target = ReadLink(next);
        if (target.empty())
            return {{}, errno ? errno : ENOENT};
        if (target[0] == '/')
            resolved = "/";
        AppendParts(target, parts, true);
    }
    return {resolved, 0};
}
