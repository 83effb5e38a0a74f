// Where textures are found: the scene's folder, the start folder, the starter library.
#include "cg/TextureRoots.h"

#include "cg/FileUtils.h"

#include <QDir>
#include <QSet>

#include <cctype>
#include <sys/stat.h>

namespace {
std::string& LibraryFolder() {
    static std::string folder;
    return folder;
}

// stat follows links, so a dangling link does not count. Any kind of entry counts, a folder too.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

QString Clean(const std::string& path) {
    return QDir::cleanPath(QString::fromLocal8Bit(path));
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
} // namespace

void SetStarterLibraryFolder(const std::string& folder) {
    LibraryFolder() = folder;
}

// Example: a programFolder of "/usr/bin" gives "/usr/share/tessarine" once cleanPath folds the
// "..".
std::string StarterLibraryFolderFor(const std::string& programFolder) {
    return QDir::cleanPath(QString::fromLocal8Bit(programFolder) + "/../share/tessarine")
        .toLocal8Bit()
        .toStdString();
}

std::optional<std::string> TextureNameProblem(std::string_view name) {
    const std::string outside = "the name leads outside the texture folders";
    if (name.empty())
        return "no texture name";
    if (name.find('\0') != std::string_view::npos || IsSeparator(name.front()))
        return outside;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return outside; // a drive: C:\x or C:x
    // Walks the parts between separators. A doubled or trailing separator gives an empty part and
    // is refused: "a//b" and "a/" both fail. A single "." part passes.
    size_t start = 0;
    for (;;) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "..")
            return outside;
        if (end == name.size())
            return std::nullopt;
        start = end + 1;
    }
}

// Roots are compared after QDir::cleanPath, so "/x/" and "/x" count as one root. The first one
// keeps its place and its original spelling. An empty library folder adds no root.
TTextureRoots::TTextureRoots(const std::string& sceneDirectory, const std::string& startDirectory) {
    QStringList seen;
    for (const std::string& root : {sceneDirectory, startDirectory, LibraryFolder()}) {
        if (root.empty() || seen.contains(Clean(root)))
            continue;
        seen << Clean(root);
        FRoots.push_back(root);
    }
}

QStringList TTextureRoots::TextureFolders() const {
    QStringList folders;
    for (const std::string& root : FRoots)
        folders << QString::fromLocal8Bit(root) + "/textures/";
    return folders;
}

TTextureLookup TTextureRoots::Resolve(std::string_view storedName) const {
    if (const auto problem = TextureNameProblem(storedName))
        return {{}, *problem};
    // The name is checked before it is joined to any root, so a refused name never reaches the
    // file system.
    const std::string relative = NativePath(std::string(storedName));
    for (const std::string& root : FRoots) {
        std::string path = root + "/" + relative;
        if (Exists(path))
            return {std::move(path), {}};
    }
    return {{}, "no such file"};
}

void AddMissingNames(QStringList& names, const QStringList& more) {
    // known grows as names are added, so a name repeated within more is appended only once.
    QSet<QString> known(names.begin(), names.end());
    for (const QString& name : more) {
        if (!known.contains(name)) {
            known.insert(name);
            names << name;
        }
    }
}
