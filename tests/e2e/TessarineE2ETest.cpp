// Starts the real program under the display, answers the beta warning, closes the main
// window from its File menu and checks that the program ends cleanly.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

class TessarineE2ETest : public QObject {
    Q_OBJECT

private:
    // Runs xdotool and returns its output, or an empty string when it failed.
    static QString XDo(const QStringList& args, int timeoutMs = 5000) {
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
    static QString WaitForWindow(const QString& pattern, int timeoutMs) {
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
    static bool WaitForNoWindow(const QString& pattern, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        do {
            if (XDo({"search", "--onlyvisible", "--name", pattern}).isEmpty())
                return true;
            QTest::qWait(200);
        } while (timer.elapsed() < timeoutMs);
        return false;
    }

    static void PressKeysIn(const QString& window, const QStringList& keys) {
        XDo({"windowfocus", "--sync", window});
        for (const QString& key : keys) {
            XDo({"key", "--clearmodifiers", key});
            QTest::qWait(300);
        }
    }

    static QProcessEnvironment ProgramEnvironment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef TESS_KEEP_LOADED_PRELOAD
        // The program's leak check at exit needs its libraries still loaded, as the test
        // programs keep theirs; the preloaded library comes before the sanitizer's runtime.
        env.insert("LD_PRELOAD", TESS_KEEP_LOADED_PRELOAD);
        const QString options = env.value("ASAN_OPTIONS");
        env.insert("ASAN_OPTIONS",
                   (options.isEmpty() ? "" : options + ":") + "verify_asan_link_order=0");
#endif
        return env;
    }

private slots:
    void startsWarnsAndClosesCleanly() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setProcessEnvironment(ProgramEnvironment());
        program.start(TESSARINE_BINARY, {});
        QVERIFY2(program.waitForStarted(), "the program did not start");

        const QString warning = WaitForWindow("^Tessarine$", 30000);
        QVERIFY2(!warning.isEmpty(), "the beta warning did not come up");
        // A box that has only just come up, on a display busy with other tests, can miss a
        // key: Return is pressed again while the box stays up, three times at most.
        bool closed = false;
        for (int press = 0; press < 3 && !closed; ++press) {
            PressKeysIn(warning, {"Return"});
            closed = WaitForNoWindow("^Tessarine$", 5000);
        }
        QVERIFY2(closed, "the warning is still up");

        const QString main = WaitForWindow("^Tessarine - <noname\\.cgs>$", 10000);
        QVERIFY2(!main.isEmpty(), "the main window is not showing its title");

        PressKeysIn(main, {"alt+f", "x"}); // File > Exit
        // The events processed while waiting may already have seen the program end.
        const bool ended =
            program.state() == QProcess::NotRunning || program.waitForFinished(15000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program did not end after File > Exit");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TessarineE2ETest)
#include "TessarineE2ETest.moc"
