// The window on Wayland draws what it draws on X: the same scene in every render mode, a
// selected object with its handles, framebuffer for framebuffer. The frames are drawn by
// this program run again as a child, once on each platform; a Weston of the test's own,
// headless, is the Wayland compositor.
#include "app/MainForm.h"
#include "editing/CreateObject.h"
#include "scene/BaseObject.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QOpenGLWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString DumpOption = "--dump-frames";
constexpr int RenderModes = 4;

QString FramePath(const QString& folder, int mode) {
    return QDir(folder).filePath(QString("mode%1.png").arg(mode));
}

// The child: a scene of a few objects, the teapot selected, drawn in each render mode
// into folder.
int DumpFrames(const QString& folder) {
    TScriptedPrompter prompter;
    TMainForm form(prompter);
    form.resize(800, 600);
    form.show();
    auto* viewport = form.findChild<QOpenGLWidget*>("Viewport");
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&] { return viewport->isValid(); }))
        return 3;
    // Colours of their own: new objects get random ones.
    const TCGRGBA colours[] = {
        {0.8f, 0.3f, 0.4f, 0}, {0.1f, 0.6f, 0.2f, 0}, {0.2f, 0.3f, 0.9f, 0}, {0.9f, 0.8f, 0.1f, 0}};
    for (int type : {1, 2, 5, 7, 12}) {
        CreateObject(form.State(), type);
        TBaseObject& object = *form.State().Objects[size_t(form.State().ObjectCount)];
        object.Data.Colour = colours[form.State().ObjectCount % 4];
        object.SetXPos(float(form.State().ObjectCount * 24 - 72));
    }
    form.State().SelectedIndex = form.State().ObjectCount;
    for (int mode = 0; mode < RenderModes; ++mode) {
        form.State().RenderMode = mode;
        if (!viewport->grabFramebuffer().save(FramePath(folder, mode)))
            return 4;
    }
    return 0;
}
} // namespace

class WaylandFramesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Runtime; // the compositor's XDG_RUNTIME_DIR
    QProcess Weston;
    const QString Socket = QString("tess-test-%1").arg(QCoreApplication::applicationPid());

    // Runs this program as the child on platform; its frames go to folder.
    bool Dump(const QString& platform, const QString& folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("XDG_RUNTIME_DIR", Runtime.path());
        env.insert("WAYLAND_DISPLAY", Socket);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {DumpOption, folder});
        return child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit &&
               child.exitCode() == 0;
    }

private slots:
    void initTestCase() {
        const QString weston = QStandardPaths::findExecutable("weston");
        if (weston.isEmpty())
            QFAIL("weston is missing: run scripts/install-deps");
        QVERIFY(Runtime.isValid());
        QFile::setPermissions(Runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", Runtime.path());
        Weston.setProcessEnvironment(env);
        Weston.setStandardOutputFile(QProcess::nullDevice());
        Weston.setStandardErrorFile(QProcess::nullDevice());
        Weston.start(weston, {"--backend=headless-backend.so", "--socket=" + Socket, "--width=1280",
                              "--height=1024", "--idle-time=0"});
        QVERIFY(Weston.waitForStarted());
        // Ready once its socket is there to connect to.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(Runtime.path()).filePath(Socket)), 30000);
    }

    void cleanupTestCase() {
        Weston.terminate();
        Weston.waitForFinished();
    }

    void everyRenderModeDrawsTheSamePixelsOnWaylandAsOnX() {
        QTemporaryDir x, wayland;
        QVERIFY(Dump("xcb", x.path()));
        QVERIFY(Dump("wayland", wayland.path()));
        for (int mode = 0; mode < RenderModes; ++mode) {
            // Alpha included: a see-through frame is what the compositor shows wrongly.
            const QImage onX =
                QImage(FramePath(x.path(), mode)).convertToFormat(QImage::Format_ARGB32);
            const QImage onWayland =
                QImage(FramePath(wayland.path(), mode)).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!onX.isNull(), qPrintable(QString("mode %1").arg(mode)));
            QCOMPARE(onWayland.size(), onX.size());
            QVERIFY2(onWayland == onX, qPrintable(QString("mode %1").arg(mode)));
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == DumpOption)
        return DumpFrames(arguments[2]);
    WaylandFramesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandFramesTest.moc"
