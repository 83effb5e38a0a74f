// Folder listings with attribute masks, and the mapping of stored '\' paths to native ones.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

// Attribute bits of a listing mask.
enum : int {
    faReadOnly = 0x01,
    faHidden = 0x02,  // names beginning with '.'
    faSysFile = 0x04, // sockets, pipes, devices, broken links
    faDirectory = 0x10,
    faArchive = 0x20,
    faAnyFile = 0x3F,
};

// Paths are stored with '\' separators; each becomes '/' when a file is opened or listed.
std::string NativePath(const std::string& path);
QString NativePath(const QString& path);

// Names, without folder, of the entries that match mask (a path whose last part may hold
// the wildcards * and ?, compared without regard to case) and attributes: plain and
// read-only files always, folders with faDirectory, dot entries with faHidden, special
// files with faSysFile; "." and ".." never. Listed in the order the file system reports
// them; a missing or unreadable folder gives an empty list.
QStringList ListFiles(const QString& mask, int attributes);

// Names of the subfolders of folder (which ends in a separator), without "." and ".." and
// without other names beginning with '.'.
QStringList ListSubfolders(const QString& folder);

// Sorts names as both programs list them: without regard to case, names that differ only
// in case in a fixed order.
void SortWithoutCase(QStringList& names);
