// Starts the real program under the display, answers the beta warning, closes the main
// window from its File menu and checks that the program ends cleanly.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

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

    // A scene file built from its documented layout: the 264-byte head, a cube record and a
    // sphere record with its 36-byte extension, every field a value of its own.
    static QByteArray SceneFileBytes() {
        QByteArray bytes;
        const auto put = [&bytes](const void* data, int size) {
            bytes.append(static_cast<const char*>(data), size);
        };
        const auto text = [&bytes](const QByteArray& s) {
            QByteArray field(256, '\0');
            field[0] = char(s.size());
            field.replace(1, s.size(), s);
            bytes += field;
        };
        const auto single = [&put](float v) { put(&v, 4); };
        const auto int32 = [&put](int32_t v) { put(&v, 4); };
        text("TSF FILE 0.9.2 BY MODELSMITH");
        single(0);
        int32(2);
        for (const auto& [type, name] : {std::pair{1, "Crate"}, std::pair{2, "Ball"}}) {
            const qsizetype start = bytes.size();
            text(name);
            single(12.5f);
            text("Sturdy\r\nand round");
            for (float c : {0.2f, 0.4f, 0.6f, 1.0f})
                single(c);
            int32(2);
            int32(3);
            bytes += char(type);
            bytes += QByteArray(3, '\0');
            for (float v : {16.f, 24.f, 8.f, 1.f, 8.f, -16.f, 4.f, 1.f, 0.f, 0.f, 45.f, 1.f, 8.f,
                            8.f, 8.f, 1.f})
                single(v);
            bytes += QByteArray(880 - (bytes.size() - start), '\0'); // ListId .. texture slot
        }
        single(0.5f);
        int32(16);
        int32(16);
        bytes += QByteArray::fromHex("5AA60000A60000680000680168010000"
                                     "0000000000000000");
        return bytes;
    }

    static void PressKeysIn(const QString& window, const QStringList& keys) {
        XDo({"windowfocus", "--sync", window});
        for (const QString& key : keys) {
            XDo({"key", "--clearmodifiers", key});
            QTest::qWait(300);
        }
    }

private slots:
    void startsWarnsAndClosesCleanly() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(TESSARINE_BINARY, {});
        QVERIFY2(program.waitForStarted(), "the program did not start");

        const QString warning = WaitForWindow("^Tessarine$", 30000);
        QVERIFY2(!warning.isEmpty(), "the beta warning did not come up");
        PressKeysIn(warning, {"Return"});

        const QString main = WaitForWindow("^Tessarine - <noname\\.cgs>$", 10000);
        QVERIFY2(!main.isEmpty(), "the main window is not showing its title");
        QVERIFY2(WaitForWindow("^Tessarine$", 500).isEmpty(), "the warning is still up");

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

    // A scene opened from the command line is saved through the real save dialog with
    // typed keys; the program quits, starts again with the saved file and saves it once
    // more. All three files are the same bytes.
    void savesQuitsAndReopensTheSameScene() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString input = dir.filePath("input.cgs");
        const QByteArray scene = SceneFileBytes();
        {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(scene);
        }

        QString from = input;
        for (const char* name : {"first.cgs", "second.cgs"}) {
            const QString saved = dir.filePath(name);
            QProcess program;
            program.setProcessChannelMode(QProcess::ForwardedChannels);
            program.setWorkingDirectory(dir.path());
            program.start(TESSARINE_BINARY, {from});
            QVERIFY2(program.waitForStarted(), "the program did not start");

            const QString warning = WaitForWindow("^Tessarine$", 30000);
            QVERIFY2(!warning.isEmpty(), "the beta warning did not come up");
            PressKeysIn(warning, {"Return"});
            QString title = "^Tessarine - <" + QFileInfo(from).fileName() + ">$";
            const QString main = WaitForWindow(title.replace(".", "\\."), 10000);
            QVERIFY2(!main.isEmpty(), "the scene given at start was not opened");

            PressKeysIn(main, {"alt+f", "a"}); // File > Save As...
            const QString dialog = WaitForWindow("Save", 10000);
            QVERIFY2(!dialog.isEmpty(), "the save dialog did not come up");
            XDo({"windowfocus", "--sync", dialog});
            XDo({"type", "--delay", "20", saved});
            PressKeysIn(dialog, {"Return"});
            const QString named = "^Tessarine - <" + QString(name).replace(".", "\\.") + ">$";
            QVERIFY2(!WaitForWindow(named, 10000).isEmpty(), "the title does not name the file");

            PressKeysIn(main, {"alt+f", "x"}); // File > Exit: nothing unsaved, no question
            const bool ended =
                program.state() == QProcess::NotRunning || program.waitForFinished(15000);
            if (!ended) {
                program.kill();
                program.waitForFinished();
            }
            QVERIFY2(ended, "the program did not end after File > Exit");
            QCOMPARE(program.exitCode(), 0);

            QFile file(saved);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(saved));
            QCOMPARE(file.readAll(), scene);
            from = saved;
        }
    }
};

QTEST_GUILESS_MAIN(TessarineE2ETest)
#include "TessarineE2ETest.moc"
