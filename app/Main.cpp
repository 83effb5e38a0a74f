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
#include <QFileInfo>
#include <QOpenGLContext>

#include <cstdio>

int main(int argc, char** argv) {
    // Strips and thumbnails are drawn with no display: before any window system is touched.
    if (const std::optional<int> status = RunDisplayFreeCommand(ArgumentList(argc, argv)))
        return *status;
    // Read before any window exists: --help and --version need no display, and the toolkit's
    // own options are kept for the application object.
    const TCommandLine line = ReadTessarineCommandLine(ArgumentList(argc, argv));
    if (line.Command == TCommand::Exit)
        return PrintCommandLineTexts(line);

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
    // The installed starter library lies beside the program, so a moved install finds it.
    SetStarterLibraryFolder(
        StarterLibraryFolderFor(QApplication::applicationDirPath().toLocal8Bit().toStdString()));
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
