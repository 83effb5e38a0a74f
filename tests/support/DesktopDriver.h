// For the end-to-end tests: driving real programs on the test display with xdotool, and
// the environment a program under test starts with.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace DesktopDriver {

// Runs xdotool and returns its output, or an empty string when it failed.
inline QString XDo(const QStringList& args, int timeoutMs = 5000) {
    QProcess xdo;
    xdo.start("xdotool", args);
    if (!xdo.waitForFinished(timeoutMs)) {
        xdo.kill();
        xdo.waitForFinished();
        return {};
    }
    if (xdo.exitStatus() != QProcess::NormalExit || xdo.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(xdo.readAllStandardOutput()).trimmed();
}

// The first visible window whose title matches pattern, waiting up to timeoutMs.
inline QString WaitForWindow(const QString& pattern, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QString ids = XDo({"search", "--onlyvisible", "--name", pattern});
        if (!ids.isEmpty())
            return ids.split('\n').first();
        QTest::qWait(200);
    }
    return {};
}

// Whether no visible window's title matches pattern any more, waiting up to timeoutMs.
inline bool WaitForNoWindow(const QString& pattern, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    do {
        if (XDo({"search", "--onlyvisible", "--name", pattern}).isEmpty())
            return true;
        QTest::qWait(200);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

inline void PressKeysIn(const QString& window, const QStringList& keys) {
    XDo({"windowfocus", "--sync", window});
    for (const QString& key : keys) {
        XDo({"key", "--clearmodifiers", key});
        QTest::qWait(300);
    }
}

// Waits for a program to end after it was told to; one that does not is killed. True when
// it ended by itself.
inline bool WaitForExit(QProcess& program, int timeoutMs = 15000) {
    // The events processed while waiting may already have seen the program end.
    const bool ended =
        program.state() == QProcess::NotRunning || program.waitForFinished(timeoutMs);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    return ended;
}

// The environment for a program under test. In sanitizer builds its leak check at exit
// needs its libraries still loaded, as the test programs keep theirs; the preloaded
// library comes before the sanitizer's runtime. Recovery copies go to a folder of the test
// run's own, never to the user's.
inline QProcessEnvironment ProgramEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static const QTemporaryDir state;
    env.insert("XDG_STATE_HOME", state.path());
#ifdef TESS_KEEP_LOADED_PRELOAD
    env.insert("LD_PRELOAD", TESS_KEEP_LOADED_PRELOAD);
    const QString options = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS",
               (options.isEmpty() ? "" : options + ":") + "verify_asan_link_order=0");
#endif
    return env;
}

} // namespace DesktopDriver
