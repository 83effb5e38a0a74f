// Tessarine's program body: the command line, the application, the main window, the
// message loop.
#include "app/CommandLine.h"
#include "app/DisplayFreeCommand.h"
#include "app/MainForm.h"
#include "app/QtPrompter.h"
#include "app/WindowPlacement.h"
#include "art/ProgramIcons.h"
#include "cg/ProgramVersion.h"
#include "cg/TextureRoots.h"
#include "editing/RecoveryStore.h"
#include "render/RendererMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>

#include <cstdio>

int main(int argc, char** argv) {
    // Read before any window exists: --help, --version, strips and thumbnails need no
    // display, and the toolkit's own options are kept for the application object.
    const TCommandLine line = ReadTessarineCommandLine(ArgumentList(argc, argv));
    // The installed starter library lies beside the program, so a moved install finds it,
    // with a window or without.
    const QString program = QFileInfo("/proc/self/exe").canonicalFilePath();
    SetStarterLibraryFolder(
        StarterLibraryFolderFor(QFile::encodeName(QFileInfo(program).path()).toStdString()));
    switch (line.Command) {
    case TCommand::Exit:
        return PrintCommandLineTexts(line);
    case TCommand::Export:
    case TCommand::Thumbnail:
        return RunDisplayFreeCommand(line);
    case TCommand::Window:
    case TCommand::Convert:
        break;
    }

    if (!WindowSystemNamed(line.ToolkitArguments, QProcessEnvironment::systemEnvironment())) {
        std::fputs("tessarine: no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
                   "are unset); --export and --thumbnail draw without one\n",
                   stderr);
        return 1;
    }
    KeepRendererMemory();
    TToolkitArguments toolkit(line.ToolkitArguments);
    QApplication app(toolkit.Count(), toolkit.Values());
    // The window draws with OpenGL in a widget: a window system that cannot show one (the
    // toolkit's offscreen and minimal platforms draw windows into memory only) ends here with
    // a message, not later inside the toolkit.
    const QString platform = QGuiApplication::platformName();
    if (QOpenGLContext context;
        platform == "offscreen" || platform == "minimal" || !context.create()) {
        std::fprintf(stderr, "tessarine: the window system \"%s\" cannot show an OpenGL view\n",
                     qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    QApplication::setApplicationName("Tessarine");
    QApplication::setApplicationVersion(ProgramVersion());
    QApplication::setWindowIcon(ProgramIcon(PaintTessarineIcon));
    QGuiApplication::setDesktopFileName("org.tessarine.Tessarine");
    TQtPrompter prompter;
    TMainForm form(prompter);
    prompter.SetParent(&form);
    // tessarine FILE.cgs opens that scene once the window is up.
    if (!line.Files.isEmpty())
        form.SetStartFile(QFileInfo(line.Files[0]).absoluteFilePath());
    form.KeepRecoveryCopies(DefaultRecoveryFolder());
    ShowMaximised(form);
    return QApplication::exec();
}
