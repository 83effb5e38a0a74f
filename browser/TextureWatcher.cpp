// TTextureWatcher: changes to the texture folders and files, gathered into one signal.
#include "browser/TextureWatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

namespace {
// A failed stat gives 0, so a file deleted since its watch began differs from its recorded inode
// and counts as replaced.
quint64 Inode(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}
} // namespace

TTextureWatcher::TTextureWatcher(QObject* parent) : QObject(parent) {
    Settle.setSingleShot(true);
    Settle.setInterval(SettleMs);
    connect(&Settle, &QTimer::timeout, this, &TTextureWatcher::Settled);
    // Every change restarts the single-shot timer: changes at 0, 100 and 300 ms give one Settled
    // at 700 ms.
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
    connect(&Watcher, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
}

void TTextureWatcher::Changed() {
    Settle.start(); // again from the start: the burst has not ended
}

void TTextureWatcher::Watch(const QStringList& folders, const QStringList& files) {
    QSet<QString> wanted;
    // Paths are kept absolute, as they were added, so a path already watched compares equal to its
    // wanted form.
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            wanted.insert(QFileInfo(folder).absoluteFilePath());
    for (const QString& file : files)
        if (QFileInfo(file).isFile())
            wanted.insert(QFileInfo(file).absoluteFilePath());
    QStringList gone;
    for (const QString& path : Watched()) {
        // A watched file that is another file now (one renamed over it) is watched anew.
        const bool replaced = WatchedInode.contains(path) && WatchedInode[path] != Inode(path);
        if (!wanted.contains(path) || replaced)
            gone << path;
    }
    // Gone paths leave both the watcher and the inode table; dropping the still-watched paths from
    // wanted leaves only new ones to add, and a replaced file removed just before is among them.
    if (!gone.isEmpty())
        Watcher.removePaths(gone);
    for (const QString& path : gone)
        WatchedInode.remove(path);
    for (const QString& path : Watched())
        wanted.remove(path);
    const QStringList added(wanted.begin(), wanted.end());
    // Only files get an inode; folders are never checked for replacement.
    for (const QString& path : added)
        if (QFileInfo(path).isFile())
            WatchedInode[path] = Inode(path);
    if (!added.isEmpty())
        Watcher.addPaths(added);
}

QStringList TTextureWatcher::Watched() const {
    return Watcher.directories() + Watcher.files();
}
