// Both programs' command line, read in two stages before any window exists: the toolkit's own
// options are set aside for the application object, then the program's options are read.
// Plain strings in, a plain result out: no application object is needed.
#pragma once

#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

// What the program is to do.
enum class TCommand {
    Window,    // open the window on Files (at most one scene or folder)
    Exit,      // print Out and Err and end with Status: --help, --version, a mistake
    Convert,   // pixmill --convert FOLDER: Files holds the folder
    Export,    // tessarine --export SCENE.cgs...: Files holds the scenes
    Thumbnail, // tessarine --thumbnail SIZE INPUT OUTPUT: Files holds INPUT and OUTPUT
};

struct TCommandLine {
    TCommand Command = TCommand::Window;
    QStringList Files;
    // The thumbnail's largest side as given, at least 1.
    int ThumbnailSize = 0;
    // The program's name, then the toolkit's options with their values as given
    // ("-platform", "offscreen"): what the application object is to read.
    QStringList ToolkitArguments;
    // Printed on standard output and standard error before the command runs.
    QString Out;
    QString Err;
    // The exit status of Exit: 0 after --help and --version, 2 after a mistake.
    int Status = 0;
};

// arguments as the program received them, its name first.
TCommandLine ReadTessarineCommandLine(const QStringList& arguments);
TCommandLine ReadPixmillCommandLine(const QStringList& arguments);

// Prints line's Err and Out and returns its Status, or 1 instead of 0 when standard output
// could not be written (a full disk, a closed pipe).
int PrintCommandLineTexts(const TCommandLine& line);

// Whether a window system is named for the window: -platform among the toolkit's options,
// or QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY in the environment. Without one the toolkit
// ends the process with an abort.
bool WindowSystemNamed(const QStringList& toolkitArguments, const QProcessEnvironment& environment);

// The arguments as the program received them, decoded as file names are.
QStringList ArgumentList(int argc, char** argv);

// argc and argv for the application object, built from ToolkitArguments; they live as long as
// this object, which must outlive the application.
class TToolkitArguments {
public:
    explicit TToolkitArguments(const QStringList& arguments);
    int& Count() { return ArgumentCount; }
    char** Values() { return Pointers.data(); }

private:
    QByteArrayList Bytes;
    std::vector<char*> Pointers;
    int ArgumentCount = 0;
};
