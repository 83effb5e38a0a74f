// cmake --install into a temporary prefix: the tree a package holds, the launchers and the
// metainfo as the desktop's validators see them, the scene file type as the installed
// shared-mime-info package tells it, and the installed programs run from the prefix.
#include "converter/BmpBuilder.h"

#include "support/DesktopDriver.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Runs program to its end; the status, or -1 when it could not run or did not end.
int Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessEnvironment(DesktopDriver::ProgramEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    else if (process.exitCode() != 0)
        qWarning("%s: %s", qPrintable(program), qPrintable(text));
    return process.exitCode();
}

// An empty scene as the program saves it: the header's length, 28, its text, zeros to
// byte 256, the version 0.0 and no objects.
QByteArray EmptyScene() {
    QByteArray bytes(264, '\0');
    bytes[0] = 28;
    bytes.replace(1, 28, "TSF FILE 0.9.2 BY MODELSMITH");
    return bytes;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class InstallTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Prefix;
    QString Share;

    static void NeedTool(const char* tool) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QFAIL(qPrintable(QString("%1 is missing: run scripts/install-deps").arg(tool)));
    }

private slots:
    void initTestCase() {
        QVERIFY(Prefix.isValid());
        // Under a loose umask, as many desktops set it: the folders must still be rwxr-xr-x.
        QCOMPARE(Run("sh", {"-c", "umask 0002 && exec cmake --install \"$0\" --prefix \"$1\"",
                            BUILD_DIR, Prefix.path()}),
                 0);
        Share = Prefix.filePath("share");
    }

    void theTreeHoldsEverythingAPackageNeeds() {
        const QStringList files = {
            "bin/tessarine",
            "bin/pixmill",
            "share/applications/org.tessarine.Tessarine.desktop",
            "share/applications/org.tessarine.Pixmill.desktop",
            "share/metainfo/org.tessarine.Tessarine.metainfo.xml",
            "share/metainfo/org.tessarine.Pixmill.metainfo.xml",
            "share/mime/packages/tessarine.xml",
            "share/thumbnailers/tessarine.thumbnailer",
            "share/icons/hicolor/scalable/apps/tessarine.svg",
            "share/icons/hicolor/scalable/apps/pixmill.svg",
            "share/man/man1/tessarine.1.gz",
            "share/man/man1/pixmill.1.gz",
            "share/doc/tessarine/copyright",
            "share/doc/tessarine/changelog.gz",
        };
        for (const QString& file : files)
            QVERIFY2(QFileInfo(Prefix.filePath(file)).isFile(), qPrintable(file));
        // Compressed as Debian wants, so that the same text gives the same bytes: no file name
        // or time stamp in the header, the best compression.
        for (const QString& file : files.filter(".gz")) {
            QFile gz(Prefix.filePath(file));
            QVERIFY(gz.open(QIODevice::ReadOnly));
            const QByteArray header = gz.read(10);
            QVERIFY2(header.startsWith("\x1f\x8b\x08"), qPrintable(file));
            QVERIFY2(header[3] == 0 && header.mid(4, 4) == QByteArray(4, '\0'), qPrintable(file));
            QVERIFY2(header[8] == 2, qPrintable(file));
        }
        QDirIterator folders(Prefix.path(), QDir::Dirs | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (folders.hasNext()) {
            const QString folder = folders.next();
            QVERIFY2(QFileInfo(folder).permissions() ==
                         (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                          QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther),
                     qPrintable(folder));
        }
        QVERIFY(QFileInfo(Prefix.filePath("bin/tessarine")).isExecutable());
        for (const char* size :
             {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
            for (const char* name : {"tessarine", "pixmill"}) {
                const QString path =
                    Share + QString("/icons/hicolor/%1/apps/%2.png").arg(size, name);
                QImage icon(path);
                QVERIFY2(!icon.isNull(), qPrintable(path));
                QCOMPARE(QString("%1x%2").arg(icon.width()).arg(icon.height()), QString(size));
            }
        }
        // The scalable icon is the same picture: drawn at 64 pixels it matches the PNG.
        for (const char* name : {"tessarine", "pixmill"}) {
            QImageReader svg(Share + QString("/icons/hicolor/scalable/apps/%1.svg").arg(name));
            svg.setScaledSize(QSize(64, 64));
            const QImage drawn = svg.read().convertToFormat(QImage::Format_ARGB32);
            const QImage png = QImage(Share + QString("/icons/hicolor/64x64/apps/%1.png").arg(name))
                                   .convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!drawn.isNull(), qPrintable(svg.errorString()));
            for (const QPoint at : {QPoint(12, 40), QPoint(45, 45), QPoint(20, 12)}) {
                const QColor a = drawn.pixelColor(at), b = png.pixelColor(at);
                QVERIFY2(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                 std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha()) <
                             40,
                         qPrintable(QString("%1 at %2,%3").arg(name).arg(at.x()).arg(at.y())));
            }
        }
        const QDir library(Share + "/tessarine/textures");
        const QStringList categories = library.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(categories, (QStringList{"Fabric", "Metal", "Stone", "Tiles", "Wood"}));
        for (const QString& category : categories) {
            const QFileInfoList textures =
                QDir(library.filePath(category)).entryInfoList(QDir::Files);
            QVERIFY2(textures.size() >= 3, qPrintable(category));
            for (const QFileInfo& texture : textures) {
                QCOMPARE(texture.suffix(), QString("cgi"));
                QCOMPARE(texture.size(), 16512);
            }
        }
    }

    void theDesktopValidatorsAcceptTheLaunchersAndTheMetainfo() {
        NeedTool("desktop-file-validate");
        NeedTool("appstreamcli");
        for (const char* id : {"org.tessarine.Tessarine", "org.tessarine.Pixmill"}) {
            QCOMPARE(Run("desktop-file-validate", {Share + "/applications/" + id + ".desktop"}), 0);
            QCOMPARE(Run("appstreamcli", {"validate", "--no-net", "--pedantic",
                                          Share + "/metainfo/" + id + ".metainfo.xml"}),
                     0);
        }
        QString desktop;
        QFile launcher(Share + "/applications/org.tessarine.Tessarine.desktop");
        QVERIFY(launcher.open(QIODevice::ReadOnly));
        desktop = QString::fromUtf8(launcher.readAll());
        QVERIFY(desktop.contains("\nExec=tessarine %f\n"));
        QVERIFY(desktop.contains("\nMimeType=application/x-tessarine-scene;\n"));
    }

    // The installed MIME package alone (no system database) names a scene by its name and,
    // without the name, by its header.
    void aSavedSceneIsATessarineSceneByNameAndByHeader() {
        NeedTool("update-mime-database");
        QCOMPARE(Run("update-mime-database", {Share + "/mime"}), 0);
        QTemporaryDir files;
        QVERIFY(Write(files.filePath("house.cgs"), EmptyScene()));
        QVERIFY(Write(files.filePath("house-renamed"), EmptyScene()));
        QVERIFY(Write(files.filePath("notes"), "TSF FILE is no header without its length"));

        // The database is read at its first use, from the data folders named now.
        qputenv("XDG_DATA_HOME", files.filePath("no-user-data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", Share.toLocal8Bit());
        const QMimeDatabase mime;
        QCOMPARE(mime.mimeTypeForFile(files.filePath("house.cgs")).name(),
                 QString("application/x-tessarine-scene"));
        QCOMPARE(mime.mimeTypeForFile(files.filePath("house-renamed")).name(),
                 QString("application/x-tessarine-scene"));
        QVERIFY(mime.mimeTypeForFile(files.filePath("notes")).name() !=
                "application/x-tessarine-scene");
    }

    // A file manager reads the entry and runs its Exec line with no display, in a sandbox
    // holding only a copy of the scene under another name.
    void theThumbnailerEntryDrawsAPreviewWithNoDisplay() {
        QFile file(Share + "/thumbnailers/tessarine.thumbnailer");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QString("[Thumbnailer Entry]"));
        QMap<QString, QString> entry;
        for (const QString& line : lines.mid(1))
            entry.insert(line.section('=', 0, 0), line.section('=', 1));
        QCOMPARE(entry.value("TryExec"), QString("tessarine"));
        QCOMPARE(entry.value("MimeType"), QString("application/x-tessarine-scene;"));
        QStringList exec = entry.value("Exec").split(' ');
        QCOMPARE(exec, (QStringList{"tessarine", "--thumbnail", "%s", "%i", "%o"}));

        QTemporaryDir sandbox;
        QVERIFY(Write(sandbox.filePath("gnome-thumbnail-copy"), EmptyScene()));
        exec.replaceInStrings("%s", "128");
        exec.replaceInStrings("%i", sandbox.filePath("gnome-thumbnail-copy"));
        exec.replaceInStrings("%o", sandbox.filePath("out.png"));
        QProcess program;
        QProcessEnvironment env = DesktopDriver::ProgramEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(sandbox.path());
        program.start(Prefix.filePath("bin/" + exec[0]), exec.mid(1));
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        const QImage preview(sandbox.filePath("out.png"), "PNG");
        QCOMPARE(preview.size(), QSize(128, 128));
        QVERIFY(preview.hasAlphaChannel());
    }

    void theInstalledProgramsRunFromThePrefix() {
        QString version;
        QCOMPARE(Run(Prefix.filePath("bin/tessarine"), {"--version"}, &version), 0);
        QVERIFY2(version.startsWith("tessarine "), qPrintable(version));

        QTemporaryDir bitmaps;
        QVERIFY(bmp::WriteFile(bitmaps.filePath("wall.bmp"),
                               bmp::Picture24(16, 16, [](int, int) { return 0x336699u; })));
        QCOMPARE(Run(Prefix.filePath("bin/pixmill"), {"--convert", bitmaps.path()}), 0);
        QCOMPARE(QFileInfo(bitmaps.filePath("wall.cgi")).size(), 16512);
    }

    // Started in an empty folder on a scene kept elsewhere without textures, the installed
    // program finds the starter texture the scene wears in its own library: no box lists it
    // as unusable after the load.
    void theInstalledProgramFindsItsStarterLibrary() {
        using namespace DesktopDriver;
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X display");
        const QString texture = "Wood/birch.cgi";
        QVERIFY(QFileInfo::exists(Share + "/tessarine/textures/" + texture));
        QTemporaryDir empty, scenes;
        QByteArray scene = EmptyScene();
        scene[260] = 1; // one object
        QByteArray record(880, '\0');
        record[540] = 1; // a cube
        record[616] = 1; // textured
        const QByteArray name = "textures\\" + texture.toLatin1().replace('/', '\\');
        record[617] = char(name.size());
        record.replace(618, name.size(), name);
        QVERIFY(Write(scenes.filePath("birch.cgs"), scene + record));

        QProcess program;
        program.setProcessEnvironment(ProgramEnvironment());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setWorkingDirectory(empty.path());
        program.start(Prefix.filePath("bin/tessarine"), {scenes.filePath("birch.cgs")});
        QVERIFY(program.waitForStarted());
        const QString warning = WaitForWindow("^Tessarine$", 30000);
        QVERIFY2(!warning.isEmpty(), "the beta warning did not come up");
        PressKeysIn(warning, {"Return"});
        const QString main = WaitForWindow("^Tessarine - <birch\\.cgs>$", 10000);
        QVERIFY2(!main.isEmpty(), "the scene was not opened");
        // The box would come in the same step as the title.
        QVERIFY2(WaitForWindow("^Tessarine$", 2000).isEmpty(), "the starter texture was not found");
        PressKeysIn(main, {"alt+f", "x"});
        QVERIFY(WaitForExit(program));
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "InstallTest.moc"
