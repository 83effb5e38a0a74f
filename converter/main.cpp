// Pixmill's program body: the command line, then either a conversion in the shell or the
// application and its one window, the texture converter.
#include "app/CommandLine.h"
#include "art/ProgramIcons.h"
#include "converter/ConverterForm.h"
#include "converter/ConverterPrompter.h"
#include "converter/ShellConvert.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    // Read before any window exists: --help, --version and --convert need no display.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Pixmill: turn the bitmaps (*.bmp) of a folder into 64 x 64 textures (*.cgi) for "
        "Tessarine.");
    const QCommandLineOption convert(
        "convert", "Convert the bitmaps of <folder> without a window, then exit.", "folder");
    parser.addOption(convert);
    parser.addPositionalArgument("folder", "The folder to open the window on.", "[FOLDER]");
    const TCommandLine line = ReadCommandLine(parser, ArgumentList(argc, argv), "pixmill", 1);
    if (line.Exit)
        return *line.Exit;

    if (parser.isSet(convert)) {
        if (!line.Positional.isEmpty())
            return ReportUsageError(parser, "pixmill", "--convert takes one folder.");
        QTextStream out(stdout), err(stderr);
        return ConvertInShell(parser.value(convert), out, err);
    }

    QString startFolder = QDir::currentPath();
    if (!line.Positional.isEmpty()) {
        if (!QFileInfo(line.Positional[0]).isDir()) {
            std::fprintf(stderr, "pixmill: %s is not a folder\n", qPrintable(line.Positional[0]));
            return 1;
        }
        startFolder = QFileInfo(line.Positional[0]).absoluteFilePath();
    }
    QApplication app(argc, argv);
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
