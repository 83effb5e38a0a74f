// Starts the real program under the display, answers the beta warning, creates a cube
// and drags it with real pointer input, closes the main window from its File menu and
// checks that the program ends cleanly.
#include "support/DesktopDriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace DesktopDriver;

class TessarineE2ETest : public QObject {
    Q_OBJECT

private:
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

    // The whole screen as the user sees it.
    static QImage Screen(const QTemporaryDir& dir) {
        const QString file = dir.filePath("screen.png");
        QProcess::execute("import", {"-window", "root", file});
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // The bounding box of the pixels that differ between two pictures within area.
    static QRect Changed(const QImage& a, const QImage& b, const QRect& area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    struct TGeometry {
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    static TGeometry WindowGeometry(const QString& window) {
        TGeometry g;
        for (const QString& line : XDo({"getwindowgeometry", "--shell", window}).split('\n')) {
            const QStringList kv = line.split('=');
            if (kv.size() != 2)
                continue;
            const int v = kv[1].toInt();
            if (kv[0] == "X")
                g.X = v;
            else if (kv[0] == "Y")
                g.Y = v;
            else if (kv[0] == "WIDTH")
                g.Width = v;
            else if (kv[0] == "HEIGHT")
                g.Height = v;
        }
        return g;
    }

    // The last column of the viewport on the screen: the last pixel of its background (the
    // commonest colour of the left half) along the window's middle row. The side panel right
    // of it is as wide as its font needs.
    static int ViewportRight(const QImage& screen, const TGeometry& g) {
        const int y = g.Y + g.Height / 2;
        QHash<QRgb, int> counts;
        for (int x = g.X; x < g.X + g.Width / 2; ++x)
            ++counts[screen.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        int right = g.X;
        for (int x = g.X; x < g.X + g.Width; ++x)
            if (screen.pixel(x, y) == background)
                right = x;
        return right;
    }

    // Presses the Create page's Cube button, then drags the new cube to the right with
    // the left button, checking on the screen that it appeared and then moved.
    static void CreateAndDragACube(const QString& main) {
        QTemporaryDir dir;
        const TGeometry g = WindowGeometry(main);
        QVERIFY2(g.Width > 400 && g.Height > 300, "the main window has no size");
        const QImage empty = Screen(dir);
        // The viewport: the window left of the side panel, below the bars.
        const int viewRight = ViewportRight(empty, g);
        const QRect view(g.X, g.Y + 60, viewRight - g.X - 5, g.Height - 100);

        // The Cube button: first of the Create page's buttons, top left of the panel.
        XDo({"mousemove", "--sync", QString::number(viewRight + 48), QString::number(g.Y + 109),
             "click", "1"});
        QTest::qWait(500);
        const QImage withCube = Screen(dir);
        const QRect cube = Changed(empty, withCube, view);
        QVERIFY2(cube.width() > 20 && cube.height() > 20, "no cube appeared in the viewport");

        // The middle of the top face, well apart from the handles on the edges.
        const QPoint grab(cube.center().x(), cube.top() + cube.height() / 4);
        XDo({"mousemove", "--sync", QString::number(grab.x()), QString::number(grab.y())});
        XDo({"mousedown", "1"});
        // Paced, so that a busy program does not fold the moves into one: the first
        // moves of a drag only arm it and record where it starts.
        for (int step = 1; step <= 10; ++step) {
            XDo({"mousemove", "--sync", QString::number(grab.x() + 20 * step),
                 QString::number(grab.y())});
            QTest::qWait(100);
        }
        XDo({"mouseup", "1"});
        // What changed spans the old place and the new one, well to the right of it.
        QImage moved;
        QRect trail;
        QElapsedTimer timer;
        timer.start();
        do {
            QTest::qWait(200);
            moved = Screen(dir);
            trail = Changed(withCube, moved, view);
        } while (trail.right() <= cube.right() + 40 && timer.elapsed() < 5000);
        QVERIFY2(trail.right() > cube.right() + 40, "the cube did not follow the pointer");
        QVERIFY2(withCube.pixel(grab) != moved.pixel(grab), "the cube is still where it was");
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
        QVERIFY2(WaitForWindow("^Tessarine$", 500).isEmpty(), "the warning is still up");
        CreateAndDragACube(main);
        if (QTest::currentTestFailed()) {
            program.kill();
            program.waitForFinished();
            return;
        }

        PressKeysIn(main, {"alt+f", "x"}); // File > Exit
        // The dragged scene is unsaved: the close question comes, and No leaves it unsaved.
        const QString question = WaitForWindow("^Tessarine$", 10000);
        QVERIFY2(!question.isEmpty(), "no question before closing a changed scene");
        PressKeysIn(question, {"alt+n"});
        const bool ended = WaitForExit(program);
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
            program.setProcessEnvironment(ProgramEnvironment());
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
            const bool ended = WaitForExit(program);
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
