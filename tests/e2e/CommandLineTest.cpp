// Both programs' command line, run as a shell would run them and with no display at all:
// help, version, usage mistakes, and pixmill --convert on good, broken and empty folders
// (exit status, the lines printed, the files written).
#include "converter/BmpBuilder.h"

#include "support/DesktopDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// Result of one run. Status stays -1 when the program hung past the timeout or did not end
// normally, so no expected 0, 1 or 2 can match it by chance.
struct TRun {
    int Status = -1;
    // Split with empty parts dropped, so a final newline adds no empty entry and a run that
    // printed nothing gives an empty list.
    QStringList Out; // standard output, line by line
    QString Err;
};

// Runs program with no display; its standard output goes to outputFile when one is named.
TRun Run(const QString& program, const QStringList& arguments, const QString& outputFile = {},
         const QString& asUser = {}) {
    QProcess process;
    // With a file named, the output goes there and Out stays empty; /dev/full is named so that
    // every write to standard output fails.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    QProcessEnvironment env = DesktopDriver::ProgramEnvironment();
    // With these three variables gone, the child finds no window system through its environment,
    // which is what the "without a display" rows rely on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    process.setProcessEnvironment(env);
    // setpriv is used only when asUser is given: it switches the real and effective user and group
    // to asUser, drops supplementary groups and then runs program with the same arguments.
    if (asUser.isEmpty())
        process.start(program, arguments);
    else
        process.start("setpriv",
                      QStringList{"--reuid", asUser, "--regid", asUser, "--clear-groups", program} +
                          arguments);
    TRun run;
    // A run longer than 60 seconds and a crash are treated alike: the process is killed and the
    // run comes back with Status -1 and no output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Status = process.exitCode();
    // Standard output is read only when it was not redirected to outputFile.
    run.Out =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Pixel source handed to bmp::Picture24; it ignores both coordinates, so every pixel of the built
// bitmap gets the same value.
uint32_t Grey(int, int) {
    return 0x808080;
}
} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the program, its arguments, the exit status, the first line of standard
    // output (empty when nothing is printed) and the start of standard error (empty when it must
    // stay empty). Help and version end with 0, usage mistakes with 2 and failures at run time
    // with 1.
    void helpVersionAndMistakesNeedNoDisplay_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstOutLine");
        QTest::addColumn<QString>("errStart");
        // Macros give the paths of the programs under test and the version text both should print.
        const QString tessarine = TESSARINE_BINARY, pixmill = PIXMILL_BINARY;
        const QString version = TESS_VERSION;
        QTest::newRow("tessarine --help")
            << tessarine << QStringList{"--help"} << 0 << "Usage: tessarine [options] [FILE.cgs]"
            << "";
        QTest::newRow("tessarine --version")
            << tessarine << QStringList{"--version"} << 0 << "tessarine " + version << "";
        QTest::newRow("tessarine unknown option")
            << tessarine << QStringList{"--frobnicate"} << 2 << ""
            << "tessarine: Unknown option 'frobnicate'.\nUsage: tessarine";
        // A file name that begins with '-' is read as an option, so the message must point to the
        // '--' form.
        QTest::newRow("tessarine -x.cgs")
            << tessarine << QStringList{"-x.cgs"} << 2 << ""
            << "tessarine: Unknown option 'x.cgs'.\nTo name a file that begins with '-', put "
               "'--' before it: tessarine -- -x.cgs\n";
        // Toolkit options placed before --help-all must not turn into a usage error; help is still
        // printed with status 0.
        QTest::newRow("tessarine --help-all with toolkit options")
            << tessarine << QStringList{"-platform", "offscreen", "--help-all"} << 0
            << "Usage: tessarine [options] [FILE.cgs]"
            << "";
        QTest::newRow("tessarine two files")
            << tessarine << QStringList{"a.cgs", "b.cgs"} << 2 << ""
            << "tessarine: too many arguments.\nUsage: tessarine";
        QTest::newRow("pixmill --help")
            << pixmill << QStringList{"--help"} << 0 << "Usage: pixmill [options] [FOLDER]"
            << "";
        QTest::newRow("pixmill -v")
            << pixmill << QStringList{"-v"} << 0 << "pixmill " + version << "";
        QTest::newRow("pixmill unknown option") << pixmill << QStringList{"-x"} << 2 << ""
                                                << "pixmill: Unknown option 'x'.\nUsage:";
        QTest::newRow("pixmill --convert without its folder")
            << pixmill << QStringList{"--convert"} << 2 << ""
            << "pixmill: Missing value after '--convert'.";
        QTest::newRow("pixmill --convert twice")
            << pixmill << QStringList{"--convert", ".", "--convert", "."} << 2 << ""
            << "pixmill: --convert may be given only once.";
        QTest::newRow("pixmill --convert and another folder")
            << pixmill << QStringList{"--convert", ".", "other"} << 2 << ""
            << "pixmill: --convert takes one folder.";
        // With no arguments both programs try to open their window; since Run removed every
        // display variable, they must end with status 1.
        QTest::newRow("tessarine's window without a display")
            << tessarine << QStringList{} << 1 << ""
            << "tessarine: no display to open the window on";
        QTest::newRow("pixmill's window without a display")
            << pixmill << QStringList{} << 1 << ""
            << "pixmill: no display to open the window on";
        QTest::newRow("pixmill on a missing folder")
            << pixmill << QStringList{"/no/such/folder"} << 1 << ""
            << "pixmill: /no/such/folder is not a folder";
    }
    void helpVersionAndMistakesNeedNoDisplay() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, firstOutLine);
        QFETCH(QString, errStart);
        const TRun run = Run(program, arguments);
        QCOMPARE(run.Status, status);
        // value(0) gives an empty string when nothing was printed, so rows expecting no output
        // compare equal.
        QCOMPARE(run.Out.value(0), firstOutLine);
        if (errStart.isEmpty())
            QCOMPARE(run.Err, QString());
        else
            QVERIFY2(run.Err.startsWith(errStart), qPrintable(run.Err));
    }

    // The toolkit's own options reach it: the window comes up on the display named (it would
    // end at once with a usage error if they were read as the program's), and a session
    // manager's -session does not stop it. A window system without OpenGL is refused with a
    // message, not a crash.
    void toolkitOptionsReachTheWindow() {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            QSKIP("the window needs a display");
        QProcess program;
        QProcessEnvironment env = DesktopDriver::ProgramEnvironment();
        // DISPLAY is taken out of the child's environment and passed only as -display, so the
        // window can show only if that option reaches the toolkit.
        env.remove("DISPLAY");
        program.setProcessEnvironment(env);
        program.start(TESSARINE_BINARY,
                      {"-platform", "xcb", "-display", display, "-session", "1a2b", "-reverse"});
        const bool shown = !DesktopDriver::WaitForWindow("^Tessarine$", 30000).isEmpty();
        program.kill();
        program.waitForFinished();
        QVERIFY2(shown, program.readAllStandardError().constData());

        // Here the display variables stay, but -platform offscreen forces a window system without
        // OpenGL, which must end with status 1 and the message rather than a crash.
        QProcess offscreen;
        offscreen.setProcessEnvironment(DesktopDriver::ProgramEnvironment());
        offscreen.start(TESSARINE_BINARY, {"-platform", "offscreen"});
        QVERIFY(offscreen.waitForFinished(60000));
        QCOMPARE(offscreen.exitCode(), 1);
        QVERIFY(offscreen.readAllStandardError().contains(
            "tessarine: the window system \"offscreen\" cannot show an OpenGL view\n"));
    }

    // A full disk or a closed pipe on standard output is a failure, not a success.
    void aFullOutputEndsWithStatus1() {
        QTemporaryDir dir;
        // One bitmap in the folder makes --convert write at least one line, so its write to
        // /dev/full fails.
        QVERIFY(bmp::WriteFile(QDir(dir.path()).filePath("a.bmp"), bmp::Picture24(8, 8, Grey)));
        QCOMPARE(Run(PIXMILL_BINARY, {"--version"}, "/dev/full").Status, 1);
        QCOMPARE(Run(TESSARINE_BINARY, {"--help"}, "/dev/full").Status, 1);
        const TRun run = Run(PIXMILL_BINARY, {"--convert", dir.path()}, "/dev/full");
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.startsWith("pixmill: cannot write to standard output"),
                 qPrintable(run.Err));
    }

    // Run as a user who may not read the folder (root reads every folder).
    void anUnreadableFolderFails() {
        QTemporaryDir dir;
        QVERIFY(bmp::WriteFile(QDir(dir.path()).filePath("a.bmp"), bmp::Picture24(8, 8, Grey)));
        // Owner may write and enter, others may only enter: nobody can list the folder.
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
        // As root the run goes through setpriv as nobody, because root reads every folder;
        // otherwise the current user runs and lacks read permission.
        const QString nobody = geteuid() == 0 ? "65534" : QString();
        // A copy that the other user can reach wherever the build folder lies (a checkout
        // under a private home folder is not).
        QTemporaryDir reachable;
        const QString pixmill = reachable.filePath("pixmill");
        QVERIFY(QFile::copy(PIXMILL_BINARY, pixmill));
        // Others may enter the new folder to reach the copied program, whatever the permissions on
        // the build folder's path.
        QVERIFY(QFile::setPermissions(reachable.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ExeOwner | QFile::ExeOther));
        const TRun run = Run(pixmill, {"--convert", dir.path()}, {}, nobody);
        // Read permission comes back before any comparison, because a failed QCOMPARE returns at
        // once and QTemporaryDir must still be able to remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(run.Status, 1);
        // A failed listing prints no count line on standard output.
        QCOMPARE(run.Out, QStringList());
        QCOMPARE(run.Err,
                 "pixmill: cannot read the folder " + dir.path() + ": Permission denied\n");
    }

    void convertWritesEachTextureAndTheCount() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(bmp::WriteFile(folder.filePath("b.bmp"), bmp::Picture24(8, 8, Grey)));
        // Created after b.bmp, yet A.cgi is expected first, so the order of the printed lines
        // follows the names, not creation. Both outputs have the same size although the bitmaps
        // differ in size.
        QVERIFY(bmp::WriteFile(folder.filePath("A.bmp"), bmp::Picture24(200, 100, Grey)));
        // A subfolder is neither counted nor converted; converted on its own, it gives "0 files
        // converted" and no files.
        QVERIFY(folder.mkdir("empty"));

        TRun run = Run(PIXMILL_BINARY, {"--convert", dir.path()});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, (QStringList{folder.filePath("A.cgi"), folder.filePath("b.cgi"),
                                       "2 files converted"}));
        QCOMPARE(run.Err, QString());
        QCOMPARE(QFileInfo(folder.filePath("A.cgi")).size(), 16512);
        QCOMPARE(QFileInfo(folder.filePath("b.cgi")).size(), 16512);

        run = Run(PIXMILL_BINARY, {"--convert", folder.filePath("empty")});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, QStringList{"0 files converted"});
        QCOMPARE(QDir(folder.filePath("empty")).entryList(QDir::Files), QStringList());
    }

    void aBrokenBitmapStopsTheRunWithItsNameOnStandardError() {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(bmp::WriteFile(folder.filePath("A.bmp"), bmp::Picture24(8, 8, Grey)));
        // A four-byte file holds only the start of a header, so converting it must fail.
        QVERIFY(bmp::WriteFile(folder.filePath("a2.bmp"), {'B', 'M', 0, 0}));
        QVERIFY(bmp::WriteFile(folder.filePath("b.bmp"), bmp::Picture24(8, 8, Grey)));

        const TRun run = Run(PIXMILL_BINARY, {"--convert", dir.path()});
        QCOMPARE(run.Status, 1);
        // Files are taken in the order A, a2, b: A.cgi is written and printed, the run stops at a2
        // with no count line, and b is never reached.
        QCOMPARE(run.Out, QStringList{folder.filePath("A.cgi")});
        QVERIFY2(run.Err.startsWith("pixmill: Cannot convert a2.bmp: "), qPrintable(run.Err));
        QVERIFY(QFile::exists(folder.filePath("A.cgi")));
        QVERIFY(!QFile::exists(folder.filePath("a2.cgi")));
        QVERIFY(!QFile::exists(folder.filePath("b.cgi")));
    }
};

// Runs every private slot as a test with a QCoreApplication, so no display is needed; the moc
// include supplies the Q_OBJECT code for a class declared in a .cpp.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
