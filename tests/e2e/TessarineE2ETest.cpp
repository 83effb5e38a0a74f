// Starts the real program under the display, answers the beta warning, creates a cube
// and drags it with real pointer input, closes the main window from its File menu and
// checks that the program ends cleanly.
#include "support/DesktopDriver.h"

#include <QDir>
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

    // Presses the Create page's Cube button (first of the page, top left of the side panel)
    // once the window is laid out, again when a press was lost while it settled, until a
    // cube shows in the viewport. Gives the screen with the cube and where the cube is, or a
    // null screen when none showed. Each look compares with the screen before the first
    // press of the same layout, so that a cube that shows late is found before another
    // press would add a second one.
    struct TCubeOnScreen {
        QImage Screen;
        QRect Cube;
    };
    static TCubeOnScreen ShowACube(const QString& main) {
        QTemporaryDir dir;
        QElapsedTimer timer;
        timer.start();
        QImage before;
        QRect beforeView;
        const auto cubeShown = [&](const QImage& now, const QRect& view) -> TCubeOnScreen {
            const QRect cube = Changed(before, now, view);
            if (cube.width() > 20 && cube.height() > 20)
                return {now, cube};
            return {};
        };
        while (timer.elapsed() < 15000) {
            const TGeometry g = WindowGeometry(main);
            const QImage now = Screen(dir);
            const int viewRight = ViewportRight(now, g);
            if (g.Width < 400 || viewRight < g.X + g.Width / 2) {
                QTest::qWait(200);
                continue;
            }
            const QRect view(g.X, g.Y + 60, viewRight - g.X - 5, g.Height - 100);
            if (view != beforeView) { // laid out anew: what shows now is the reference
                before = now;
                beforeView = view;
            } else if (TCubeOnScreen late = cubeShown(now, view); !late.Screen.isNull()) {
                return late;
            }
            // From elsewhere first: a move --sync to where the pointer already is waits
            // for a motion that never comes (an earlier run left it on the button).
            XDo({"mousemove", "--sync", QString::number(g.X + 10), QString::number(g.Y + 200)});
            XDo({"mousemove", "--sync", QString::number(viewRight + 48), QString::number(g.Y + 109),
                 "click", "1"});
            for (int look = 0; look < 10; ++look) {
                QTest::qWait(200);
                if (TCubeOnScreen shown = cubeShown(Screen(dir), view); !shown.Screen.isNull())
                    return shown;
            }
        }
        return {};
    }
    static bool PressCubeButton(const QString& main) { return !ShowACube(main).Screen.isNull(); }

    // Starts Tessarine with XDG_STATE_HOME at state and answers the beta warning; with
    // keepErrors its standard error is kept to be read.
    static QString Start(QProcess& program, const QString& state, const QStringList& arguments,
                         bool keepErrors = false) {
        QProcessEnvironment env = ProgramEnvironment();
        env.insert("XDG_STATE_HOME", state);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(keepErrors ? QProcess::ForwardedOutputChannel
                                                 : QProcess::ForwardedChannels);
        program.start(TESSARINE_BINARY, arguments);
        if (!program.waitForStarted())
            return {};
        const QString warning = WaitForWindow("^Tessarine$", 30000);
        // Returns only once the warning box itself is gone: a busy machine can take seconds
        // to close it, and a box still up would pass for a recovery question. The box
        // that may follow (the question) has the same title but another window.
        for (int press = 0; press < 3 && !warning.isEmpty(); ++press) {
            PressKeysIn(warning, {"Return"});
            if (WaitForWindowGone(warning, "^Tessarine$", 10000))
                break;
        }
        return warning;
    }

    // Whether window id is no longer among the visible windows whose title matches pattern,
    // waiting up to timeoutMs.
    static bool WaitForWindowGone(const QString& id, const QString& pattern, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        do {
            if (!XDo({"search", "--onlyvisible", "--name", pattern}).split('\n').contains(id))
                return true;
            QTest::qWait(100);
        } while (timer.elapsed() < timeoutMs);
        return false;
    }

    // The recovery copies (*.cgs) in the state folder, waiting up to timeoutMs for count.
    static QStringList Copies(const QString& state, qsizetype count, int timeoutMs) {
        const QDir folder(state + "/tessarine/recovery");
        QElapsedTimer timer;
        timer.start();
        QStringList copies;
        do {
            copies = folder.entryList({"*.cgs"}, QDir::Files);
            if (copies.size() == count)
                break;
            QTest::qWait(100);
        } while (timer.elapsed() < timeoutMs);
        return copies;
    }

    // Presses the Create page's Cube button, then drags the new cube to the right with
    // the left button, checking on the screen that it appeared and then moved.
    static void CreateAndDragACube(const QString& main) {
        QTemporaryDir dir;
        const TGeometry g = WindowGeometry(main);
        QVERIFY2(g.Width > 400 && g.Height > 300, "the main window has no size");
        const auto [withCube, cube] = ShowACube(main);
        QVERIFY2(!withCube.isNull(), "no cube appeared in the viewport");
        const QRect view(g.X, g.Y + 60, ViewportRight(withCube, g) - g.X - 5, g.Height - 100);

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

    // Unsaved work survives a kill: the copy is written a moment after the change, a
    // second instance leaves it alone, the restarted program offers it before the file
    // on its command line, Yes brings the work back under its own name and Save writes
    // there; after another kill, No deletes the copy.
    void unsavedWorkSurvivesAKill() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");
        QTemporaryDir dir;
        const QString state = dir.filePath("state"), input = dir.filePath("input.cgs");
        const QByteArray scene = SceneFileBytes();
        {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(scene);
        }

        QProcess first;
        Start(first, state, {input});
        const QString main = WaitForWindow("^Tessarine - <input\\.cgs>$", 10000);
        QVERIFY2(!main.isEmpty(), "the scene given at start was not opened");
        QVERIFY2(PressCubeButton(main), "no cube appeared");
        QCOMPARE(Copies(state, 1, 10000).size(), 1);

        // A second instance at the same time: the copy is the first one's, not offered.
        {
            QProcess second;
            Start(second, state, {});
            const QString other = WaitForWindow("^Tessarine - <noname\\.cgs>$", 10000);
            QVERIFY2(!other.isEmpty(), "the second instance did not come up");
            QVERIFY2(WaitForWindow("^Tessarine$", 2000).isEmpty(),
                     "the second instance offered the first one's copy");
            PressKeysIn(other, {"alt+f", "x"});
            QVERIFY(WaitForExit(second));
        }
        first.kill();
        first.waitForFinished();
        QCOMPARE(Copies(state, 1, 0).size(), 1);

        QProcess again;
        Start(again, state, {input}, true);
        const QString question = WaitForWindow("^Tessarine$", 10000);
        QVERIFY2(!question.isEmpty(), "the copy was not offered");
        PressKeysIn(question, {"alt+y"});
        const QString recovered = WaitForWindow("^Tessarine - <input\\.cgs>$", 10000);
        QVERIFY2(!recovered.isEmpty(), "the recovered scene does not have its own name");
        PressKeysIn(recovered, {"alt+f", "s"}); // Save writes the original file
        QVERIFY2(Copies(state, 0, 10000).isEmpty(), "the copy stayed after Save");
        QCOMPARE(QFileInfo(input).size(), qint64(scene.size() + 880));
        PressKeysIn(recovered, {"alt+f", "x"}); // saved: no question
        QVERIFY(WaitForExit(again));
        QVERIFY(again.readAllStandardError().contains("input.cgs was not opened"));

        QProcess third;
        Start(third, state, {});
        const QString untitled = WaitForWindow("^Tessarine - <noname\\.cgs>$", 10000);
        QVERIFY2(PressCubeButton(untitled), "no cube appeared");
        QCOMPARE(Copies(state, 1, 10000).size(), 1);
        third.kill();
        third.waitForFinished();

        QProcess last;
        Start(last, state, {});
        const QString offer = WaitForWindow("^Tessarine$", 10000);
        QVERIFY2(!offer.isEmpty(), "the copy was not offered");
        PressKeysIn(offer, {"alt+n"});
        const QString fresh = WaitForWindow("^Tessarine - <noname\\.cgs>$", 10000);
        QVERIFY2(!fresh.isEmpty(), "No did not leave a new scene");
        QVERIFY2(Copies(state, 0, 0).isEmpty(), "No kept the copy");
        PressKeysIn(fresh, {"alt+f", "x"});
        QVERIFY(WaitForExit(last));
        QCOMPARE(last.exitCode(), 0);
    }

    // SIGTERM writes the copy at once, without waiting for the burst to end, and ends the
    // program without a question.
    void terminationWritesTheCopyAtOnce() {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");
        QTemporaryDir dir;
        const QString state = dir.filePath("state");
        QProcess program;
        Start(program, state, {});
        const QString main = WaitForWindow("^Tessarine - <noname\\.cgs>$", 10000);
        QVERIFY2(!main.isEmpty(), "the main window did not come up");
        QVERIFY2(PressCubeButton(main), "no cube appeared");
        program.terminate();
        QVERIFY2(program.waitForFinished(5000), "SIGTERM did not end the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 128 + 15);
        const QStringList copies = Copies(state, 1, 0);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(QFileInfo(state + "/tessarine/recovery/" + copies[0]).size(), 264 + 880);
    }
};

QTEST_GUILESS_MAIN(TessarineE2ETest)
#include "TessarineE2ETest.moc"