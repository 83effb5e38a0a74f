// Starts the real program under the display in a folder that holds a folder of bitmaps,
// chooses that folder in the tree from the keyboard, presses Convert and Exit with the
// mouse, and checks the texture files written and that the program ends cleanly.
#include "BmpBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The controls' centres in the window: Convert at (272, 8), Exit at (272, 40), 75 x 25.
const QStringList ConvertCentre = {"309", "20"};
const QStringList ExitCentre = {"309", "52"};
const char* const BitmapFolder = "pixmill-e2e-bitmaps";
} // namespace

class PixmillE2ETest : public QObject {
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

    static void ClickIn(const QString& window, const QStringList& at) {
        XDo(QStringList{"mousemove", "--sync", "--window", window} + at);
        XDo({"click", "1"});
    }

    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    void convertsTheFolderChosenWithRealInput() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");

        // start/ holds a decoy bitmap and the folder of bitmaps to convert.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir start(dir.filePath("start"));
        QVERIFY(QDir(dir.path()).mkpath(QString("start/") + BitmapFolder));
        const QDir bitmaps(start.filePath(BitmapFolder));
        auto colour = [](int x, int y) { return x == 0 && y == 0 ? 0xC01020u : 0x406080u; };
        QVERIFY(bmp::WriteFile(start.filePath("decoy.bmp"), bmp::Picture24(8, 8, colour)));
        QVERIFY(bmp::WriteFile(bitmaps.filePath("A.bmp"), bmp::Picture24(100, 80, colour)));
        bmp::TBmp rle;
        rle.Width = 2;
        rle.Height = 2;
        rle.Bits = 8;
        rle.Compression = bmp::Rle8;
        rle.Palette = {0x00FF00, 0xFF0000};
        rle.Pixels = {2, 0, 0, 0, 1, 1, 1, 0, 0, 1};
        QVERIFY(bmp::WriteFile(bitmaps.filePath("b.bmp"), bmp::File(rle)));
        QVERIFY(bmp::WriteFile(bitmaps.filePath("C.BMP"), bmp::Picture24(640, 480, colour)));

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setProcessEnvironment(ProgramEnvironment());
        program.setWorkingDirectory(start.path());
        program.start(PIXMILL_BINARY, {});
        QVERIFY2(program.waitForStarted(), "the program did not start");
        auto stop = qScopeGuard([&program] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished();
            }
        });

        const QString window = WaitForWindow("^Tessarine Texture converter$", 30000);
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        QTest::qWait(1500); // the tree reads the folders below the start folder meanwhile
        XDo({"windowfocus", "--sync", window});
        XDo({"key", "--clearmodifiers", "Tab"}); // from the drive box to the folder tree
        QTest::qWait(300);
        XDo({"type", "--delay", "60", BitmapFolder}); // the tree finds the folder as typed
        QTest::qWait(500);
        ClickIn(window, ConvertCentre);

        const QStringList textures = {"A.cgi", "b.cgi", "C.cgi"};
        QElapsedTimer timer;
        timer.start();
        auto written = [&] {
            for (const QString& name : textures)
                if (QFileInfo(bitmaps.filePath(name)).size() != 16512)
                    return false;
            return true;
        };
        while (!written() && timer.elapsed() < 20000)
            QTest::qWait(100);
        QVERIFY2(written(), "the folder's bitmaps were not all converted");
        QVERIFY2(!QFile::exists(start.filePath("decoy.cgi")), "the start folder was converted");

        // The bitmap's top-left pixel is the first pixel of the texture's last row.
        const QByteArray a = ReadAll(bitmaps.filePath("A.cgi"));
        const qsizetype topLeft = 128 + 63 * 64 * 4;
        QCOMPARE(a.mid(topLeft, 4), QByteArray("\xC0\x10\x20\xFF", 4));
        QCOMPARE(a.mid(128, 4), QByteArray("\x40\x60\x80\xFF", 4));
        const QByteArray b = ReadAll(bitmaps.filePath("b.cgi"));
        QCOMPARE(b.mid(128, 4), QByteArray("\x00\xFF\x00\xFF", 4));     // bottom-left
        QCOMPARE(b.mid(topLeft, 4), QByteArray("\xFF\x00\x00\xFF", 4)); // top-left

        ClickIn(window, ExitCentre);
        const bool ended =
            program.state() == QProcess::NotRunning || program.waitForFinished(15000);
        QVERIFY2(ended, "the program did not end after Exit");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(PixmillE2ETest)
#include "PixmillE2ETest.moc"
