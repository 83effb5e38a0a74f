// Tessarine's program body: the command line, the application, the main window, the
// message loop.
#include "app/CommandLine.h"
#include "app/DisplayFreeCommand.h"
#include "app/MainForm.h"
#include "app/QtPrompter.h"
#include "app/WindowPlacement.h"
#include "art/ProgramIcons.h"
#include "cg/TextureRoots.h"
#include "render/RendererMemory.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv) {
    // Strips and thumbnails are drawn with no display: before any window system is touched.
    if (const std::optional<int> status = RunDisplayFreeCommand(ArgumentList(argc, argv)))
        return *status;
    // Read before any window exists: --help and --version need no display.
    QCommandLineParser parser;
    parser.setApplicationDescription("Tessarine: build game objects out of solid primitives.");
    parser.addPositionalArgument("file", "The scene (*.cgs) to open.", "[FILE.cgs]");
    const TCommandLine line = ReadCommandLine(parser, ArgumentList(argc, argv), "tessarine", 1);
    if (line.Exit)
        return *line.Exit;

    KeepRendererMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarine");
    QApplication::setApplicationVersion(ProgramVersion());
    QApplication::setWindowIcon(ProgramIcon(PaintTessarineIcon));
    QGuiApplication::setDesktopFileName("org.tessarine.Tessarine");
    // The installed starter library lies beside the program, so a moved install finds it.
    SetStarterLibraryFolder(
        QDir::cleanPath(QApplication::applicationDirPath() + "/../share/tessarine")
            .toLocal8Bit()
            .toStdString());
    TQtPrompter prompter;
    TMainForm form(prompter);
    prompter.SetParent(&form);
    // tessarine FILE.cgs opens that scene once the window is up.
    if (!line.Positional.isEmpty())
        form.SetStartFile(QFileInfo(line.Positional[0]).absoluteFilePath());
    ShowMaximised(form);
    return QApplication::exec();
}
