// TTextureWatcher: the texture folders and files watched for changes other programs make;
// a burst of changes gives one Settled signal once it has ended.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <QHash>

class TTextureWatcher : public QObject {
    Q_OBJECT

public:
    // Quiet time after the last change before Settled: a converter writing a folder of
    // files one after the other gives one refresh, and a single change shows well within
    // two seconds.
    static constexpr int SettleMs = 400;

    explicit TTextureWatcher(QObject* parent = nullptr);

    // Watches exactly these folders and files from now on (those that do not exist are
    // left out). Called again after each refresh: a file replaced by a rename ends its old
    // watch, and this watches its name again.
    void Watch(const QStringList& folders, const QStringList& files);
    QStringList Watched() const;

signals:
    void Settled();

private:
    void Changed();

    QFileSystemWatcher Watcher;
    QTimer Settle;
    QHash<QString, quint64> WatchedInode; // of each file, when its watch began
};
