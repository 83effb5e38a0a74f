// Pixmill's program body: the command line, then either a conversion in the shell or the
// application and its one window, the texture converter.
#include "app/CommandLine.h"
#include "art/ProgramIcons.h"
#include "cg/ProgramVersion.h"
#include "converter/ConverterForm.h"
#include "converter/ConverterPrompter.h"
#include "converter/ShellConvert.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    // Read before any window exists: --help, --version and --convert need no display, and the
    // toolkit's own options are kept for the application object.
    const TCommandLine line = ReadPixmillCommandLine(ArgumentList(argc, argv));
    if (line.Command == TCommand::Exit)
        return PrintCommandLineTexts(line);
    if (line.Command == TCommand::Convert)
        return ConvertInShell(line.Files[0], stdout, stderr);

    QString startFolder = QDir::currentPath();
    if (!line.Files.isEmpty()) {
        if (!QFileInfo(line.Files[0]).isDir()) {
            std::fprintf(stderr, "pixmill: %s is not a folder\n",
                         QFile::encodeName(line.Files[0]).constData());
            return 1;
        }
        startFolder = QFileInfo(line.Files[0]).absoluteFilePath();
    }
    if (!WindowSystemNamed(line.ToolkitArguments, QProcessEnvironment::systemEnvironment())) {
        std::fputs("pixmill: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset); --convert FOLDER converts without one\n",
                   stderr);
        return 1;
    }
    TToolkitArguments toolkit(line.ToolkitArguments);
    QApplication app(toolkit.Count(), toolkit.Values());
    QApplication::setApplicationName("Tessarine Texture Converter");
    QApplication::setApplicationVersion(ProgramVersion());
    QApplication::setWindowIcon(ProgramIcon(PaintPixmillIcon));
    QGuiApplication::setDesktopFileName("org.tessarine.Pixmill");
    TQtConverterPrompter prompter;
    TForm1 form(prompter, startFolder);
    prompter.SetParent(&form);
    form.show();
    return QApplication::exec();
}
