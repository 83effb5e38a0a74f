// Folder listings with attribute masks, and the mapping of stored '\' paths to native ones.
#include "cg/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {
QDir::Filters FiltersFor(int attributes) {
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (attributes & faDirectory)
        filters |= QDir::Dirs;
    if (attributes & faHidden)
        filters |= QDir::Hidden;
    if (attributes & faSysFile)
        filters |= QDir::System;
    return filters;
}

// "*.*" means every name, also one without a dot.
QString NameFilter(const QString& pattern) {
    return pattern == "*.*" ? QString("*") : pattern;
}

// The regular files of folder (links to them included) whose names match pattern without
// regard to case; names beginning with '.' only with hidden. Read from the listing, which
// gives each entry's kind: only links and entries of unknown kind are looked at, where
// QDir would look at every file (a texture category may hold thousands).
QStringList ListRegularFiles(const QString& folder, const QString& pattern, bool hidden) {
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    const QByteArray base = QFile::encodeName(folder.endsWith('/') ? folder : folder + '/');
    QStringList names;
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if ((!hidden && name.startsWith('.')) || name == "." || name == ".." ||
            !match.match(name).hasMatch())
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            regular = ::stat((base + entry->d_name).constData(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular)
            names << name;
    }
    ::closedir(dir);
    return names;
}
} // namespace

std::string NativePath(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

QString NativePath(const QString& path) {
    QString result = path;
    return result.replace('\\', '/');
}

QStringList ListFiles(const QString& mask, int attributes) {
    const QString native = NativePath(mask);
    const qsizetype slash = native.lastIndexOf('/');
    const QString folder = slash < 0 ? QString(".") : native.left(slash + 1);
    const QString pattern = native.mid(slash + 1);
    if (pattern.isEmpty())
        return {};
    if (!(attributes & (faDirectory | faSysFile)))
        return ListRegularFiles(folder, NameFilter(pattern), attributes & faHidden);
    QDir dir(folder);
    dir.setNameFilters({NameFilter(pattern)});
    dir.setFilter(FiltersFor(attributes));
    dir.setSorting(QDir::Unsorted);
    return dir.entryList();
}

QStringList ListSubfolders(const QString& folder) {
    QString base = NativePath(folder);
    if (!base.isEmpty() && !base.endsWith('/'))
        base += '/';
    QStringList names = ListFiles(base + "*.*", faDirectory);
    names.removeIf([&base](const QString& name) {
        return name.startsWith('.') || !QFileInfo(base + name).isDir();
    });
    return names;
}

void SortWithoutCase(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byText = a.compare(b, Qt::CaseInsensitive);
        return byText != 0 ? byText < 0 : a < b;
    });
}
