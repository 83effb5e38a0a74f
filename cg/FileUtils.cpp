// Folder listings with attribute masks, and the mapping of stored '\' paths to native ones.
#include "cg/FileUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
