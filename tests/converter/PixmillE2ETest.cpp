// Starts the real program under the display in a folder that holds a folder of bitmaps,
// chooses that folder in the tree from the keyboard, presses Convert and Exit with the
// mouse, and checks the texture files written and that the program ends cleanly.
#include "BmpBuilder.h"

#include "support/DesktopDriver.h"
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

using namespace DesktopDriver;

class PixmillE2ETest : public QObject {
    Q_OBJECT

private:
    static void ClickIn(const QString& window, const QStringList& at) {
        XDo(QStringList{"mousemove", "--sync", "--window", window} + at);
        XDo({"click", "1"});
    }

    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        QVERIFY2(WaitForExit(program), "the program did not end after Exit");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(PixmillE2ETest)
#include "PixmillE2ETest.moc"
