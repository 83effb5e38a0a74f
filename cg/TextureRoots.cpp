// Where textures are found: the start folder, then the installed starter library.
#include "cg/TextureRoots.h"

#include <QDir>
#include <QSet>

#include <sys/stat.h>

namespace {
std::string& LibraryFolder() {
    static std::string folder;
    return folder;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
} // namespace

void SetStarterLibraryFolder(const std::string& folder) {
    LibraryFolder() = folder;
}

std::vector<std::string> TextureRoots(const std::string& startDirectory) {
    std::vector<std::string> roots{startDirectory};
    const std::string& library = LibraryFolder();
    const auto clean = [](const std::string& path) {
        return QDir::cleanPath(QString::fromLocal8Bit(path));
    };
    if (!library.empty() && clean(library) != clean(startDirectory))
        roots.push_back(library);
    return roots;
}

QStringList TextureFolders(const std::string& startDirectory) {
    QStringList folders;
    for (const std::string& root : TextureRoots(startDirectory))
        folders << QString::fromLocal8Bit(root) + "/textures/";
    return folders;
}

std::string FindInTextureRoots(const std::string& startDirectory, const std::string& relativePath) {
    for (const std::string& root : TextureRoots(startDirectory)) {
        const std::string path = root + "/" + relativePath;
        if (Exists(path))
            return path;
    }
    return startDirectory + "/" + relativePath;
}

void AddMissingNames(QStringList& names, const QStringList& more) {
    QSet<QString> known(names.begin(), names.end());
    for (const QString& name : more) {
        if (!known.contains(name)) {
            known.insert(name);
            names << name;
        }
    }
}
