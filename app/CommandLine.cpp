// Both programs' command line: the toolkit's options set aside, then help, version, the
// display-free commands and the mistakes answered without a display.
#include "app/CommandLine.h"

#include "cg/ProgramVersion.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace {
// The toolkit's options that the application object reads itself. A value follows as the next
// argument; -style and -stylesheet also take it after '='. Each is written with one dash or
// two, as the toolkit accepts both.
struct TToolkitOption {
    const char* Name;
    const char* Value; // nullptr for a switch
    const char* Help;
};

constexpr TToolkitOption ToolkitOptions[] = {
    {"platform", "name[:options]", "The window system: xcb, wayland, ..."},
    {"platformpluginpath", "path", "Where the window system plugins are looked for."},
    {"platformtheme", "theme", "The platform theme."},
    {"plugin", "plugin", "An additional input plugin to load."},
    {"display", "host:screen", "The X display to use instead of $DISPLAY."},
    {"geometry", "WxH+X+Y", "The main window's size and place (X only)."},
    {"qwindowgeometry", "WxH+X+Y", "The main window's size and place."},
    {"qwindowicon", "file", "The windows' icon."},
    {"qwindowtitle", "title", "The main window's title."},
    {"session", "id", "The session that the session manager restores."},
    {"style", "style", "The widget style, for example Fusion."},
    {"stylesheet", "file", "A style sheet to apply."},
    {"reverse", nullptr, "Lay the windows out from right to left."},
    {"widgetcount", nullptr, "Print the number of widgets left at the end."},
    {"nograb", nullptr, "Never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Grab even where a debugger runs."},
};

const TToolkitOption* FindToolkitOption(const QString& name) {
    for (const TToolkitOption& option : ToolkitOptions)
        if (name == QLatin1String(option.Name))
            return &option;
    return nullptr;
}

// The first stage: the toolkit's options (up to "--") go to toolkit, the rest to own.
// Returns an error message, empty when none.
QString SplitToolkitOptions(const QStringList& arguments, QStringList& toolkit, QStringList& own) {
    // Both lists start with the program's name (empty when arguments is empty), so that each can
    // be read as an argv.
    toolkit = QStringList{arguments.value(0)};
    own = QStringList{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // "--" and everything after it, the "--" included, go to own. The parser then takes them
        // as positional, and toolkit options there are not recognised.
        if (argument == "--") {
            own += arguments.mid(i);
            break;
        }
        QString name = argument;
        // Either one dash or two is stripped. An argument without a dash is positional and goes to
        // own; a lone "-" matches no option and goes to own as well.
        if (name.startsWith("--"))
            name.remove(0, 2);
        else if (name.startsWith('-'))
            name.remove(0, 1);
        else {
            own << argument;
            continue;
        }
        const QString beforeEquals = name.section('=', 0, 0);
        // Only style and stylesheet take "=value": "-style=Fusion" is one toolkit argument.
        // "-platform=xcb" matches nothing, goes to own and comes back from the parser as an
        // unknown option.
        const bool withEquals =
            name.contains('=') && (beforeEquals == "style" || beforeEquals == "stylesheet");
        const TToolkitOption* option = FindToolkitOption(withEquals ? beforeEquals : name);
        if (!option) {
            own << argument;
            continue;
        }
        toolkit << argument;
        // The next argument is taken as the value even when it starts with a dash: "-platform
        // -reverse" names the platform "-reverse".
        if (option->Value && !withEquals) {
            if (++i == arguments.size())
                return "Missing value after '" + argument + "'.";
            toolkit << arguments[i];
        }
    }
    return {};
}

QString ToolkitOptionsHelp() {
    QString help = "\nOptions of the window (read by the toolkit):\n";
    for (const TToolkitOption& option : ToolkitOptions) {
        QString synopsis = QString("  -") + option.Name;
        if (option.Value)
            synopsis += QString(" <") + option.Value + ">";
        // Shorter synopses are padded to 29 characters so the help texts line up; leftJustified
        // does not cut longer ones.
        help += synopsis.leftJustified(29) + " " + option.Help + "\n";
    }
    return help;
}

// The usage as --help gives it, with the program's name in place of the placeholder the
// parser uses while no application object exists.
QString HelpText(const QCommandLineParser& parser, const QString& programName) {
    QString help = parser.helpText();
    const QString placeholder = "<executable_name>";
    // Index 7 is just after "Usage: ", so "Usage: <executable_name> [options]" becomes "Usage:
    // tessarine [options]".
    if (help.startsWith("Usage: " + placeholder))
        help.replace(7, placeholder.size(), programName);
    return help;
}

// One program's options: its name, what its help says, and how many files a window takes.
struct TProgramOptions {
    QString Name;
    QString Description;
    // FileName, FileHelp and FileSyntax go to addPositionalArgument. They shape the help only,
    // since the parser does not limit how many positionals come.
    QString FileName;
    QString FileHelp;
    QString FileSyntax;
};

class TOwnOptions {
public:
    explicit TOwnOptions(const TProgramOptions& program)
        : Program(program), Help(Parser.addHelpOption()), Version(Parser.addVersionOption()) {
        // "-export" is read as "--export", not as the letters e, x, p..., in line with the
        // toolkit's one-dash forms.
        Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        Parser.setApplicationDescription(program.Description);
        Parser.addPositionalArgument(program.FileName, program.FileHelp, program.FileSyntax);
    }

    QCommandLineParser Parser;

    // Reads own (the program's name first); answers --help, --help-all, --version and
    // mistakes in line (Command Exit) and returns false then.
    bool Read(const QStringList& own, TCommandLine& line) {
        // parse, not process, so that the parser never prints or ends the process itself; every
        // mistake goes through Mistake with status 2.
        if (!Parser.parse(own))
            return Mistake(line, Parser.errorText() + FileHint(own));
        // Checked before --help, so --help-all wins when both are given, adding the toolkit's
        // options to the usage.
        if (Parser.isSet("help-all")) {
            line.Out = HelpText(Parser, Program.Name) + ToolkitOptionsHelp();
            return Done(line);
        }
        if (Parser.isSet(Help)) {
            line.Out = HelpText(Parser, Program.Name);
            return Done(line);
        }
        if (Parser.isSet(Version)) {
            line.Out = Program.Name + " " + ProgramVersion() + "\n";
            return Done(line);
        }
        return true;
    }

    // Out is cleared so nothing reaches standard output; Err carries the name, the message and the
    // whole usage. Returning false lets callers return its result directly.
    bool Mistake(TCommandLine& line, const QString& message) {
        line.Command = TCommand::Exit;
        line.Status = 2;
        line.Out.clear();
        line.Err = Program.Name + ": " + message + "\n" + HelpText(Parser, Program.Name);
        return false;
    }

private:
    // A reference: the caller's TProgramOptions must outlive this object, as the locals of the two
    // Read...CommandLine functions do.
    const TProgramOptions& Program;
    const QCommandLineOption Help;
    const QCommandLineOption Version;

    // Unlike Mistake, this keeps Out, which holds the help or version text.
    static bool Done(TCommandLine& line) {
        line.Command = TCommand::Exit;
        line.Status = 0;
        return false;
    }

    // An unknown option that looks like a file name ("-x.cgs") is likely one: say how to
    // name it.
    QString FileHint(const QStringList& own) const {
        // The unknown names come without their dashes, so each argument is compared after its one
        // or two dashes are cut off. For "tessarine -x.cgs", the hint suggests "tessarine --
        // -x.cgs".
        const QStringList unknown = Parser.unknownOptionNames();
        for (const QString& argument : own.mid(1)) {
            // Arguments after "--" are positional, never unknown options. Only the first likely
            // file name gets a hint.
            if (argument == "--")
                break;
            const bool looksLikeFile = argument.contains('.') || argument.contains('/');
            if (argument.startsWith('-') && looksLikeFile &&
                unknown.contains(argument.mid(argument.startsWith("--") ? 2 : 1)))
                return "\nTo name a file that begins with '-', put '--' before it: " +
                       Program.Name + " -- " + argument;
        }
        return {};
    }
};

// Both stages for one program; addOwn adds the program's own options before the parse and
// decideOwn reads them after it.
TCommandLine ReadCommandLine(const QStringList& arguments, const TProgramOptions& program,
                             const std::function<void(QCommandLineParser&)>& addOwn,
                             const std::function<void(TOwnOptions&, TCommandLine&)>& decideOwn) {
    TCommandLine line;
    TOwnOptions options(program);
    // Help, version and the positional argument are already added by TOwnOptions' constructor; the
    // program's own options must be added before the parse.
    addOwn(options.Parser);
    QStringList own;
    const QString toolkitError = SplitToolkitOptions(arguments, line.ToolkitArguments, own);
    if (!toolkitError.isEmpty()) {
        // A toolkit mistake ends reading before the program's own options; ToolkitArguments may
        // hold part of the toolkit options.
        options.Mistake(line, toolkitError);
        return line;
    }
    // decideOwn runs only when Read found neither help, version nor a parse mistake.
    if (options.Read(own, line))
        decideOwn(options, line);
    return line;
}

// --export SCENE.cgs...: at least one scene.
void ReadExport(TOwnOptions& options, TCommandLine& line) {
    // Any number of scenes from one up is accepted; all positional arguments are scenes.
    if (line.Files.isEmpty())
        options.Mistake(line, "--export needs at least one scene file.");
    else
        line.Command = TCommand::Export;
}

// A thumbnail's side: digits only, not zero; one too large to hold is as large as an int.
std::optional<int> ThumbnailSide(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    // Rejects "+5", "-5" and " 5". "0" and "000" pass here and are refused below.
    for (const QChar c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool fits = false;
    const int side = text.toInt(&fits);
    if (!fits)
        return std::numeric_limits<int>::max();
    return side > 0 ? std::optional<int>(side) : std::nullopt;
}

// --thumbnail SIZE INPUT OUTPUT.
void ReadThumbnail(TOwnOptions& options, TCommandLine& line) {
    if (line.Files.size() != 3) {
        options.Mistake(line, "--thumbnail takes SIZE, INPUT and OUTPUT.");
        return;
    }
    const std::optional<int> side = ThumbnailSide(line.Files[0]);
    if (!side) {
        options.Mistake(line, "the thumbnail's SIZE '" + line.Files[0] +
                                  "' is not a positive whole number.");
        return;
    }
    line.Command = TCommand::Thumbnail;
    line.ThumbnailSize = *side;
    // Files[0] was SIZE; what remains is INPUT and OUTPUT.
    line.Files.removeFirst();
}

bool Write(FILE* stream, const QString& text) {
    if (text.isEmpty())
        return true;
    const QByteArray bytes = text.toLocal8Bit();
    // The text is converted to the local 8-bit encoding. The flush runs even when fwrite fell
    // short, so that a closed pipe or a full disk shows now; either failure gives false.
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}
} // namespace

TCommandLine ReadTessarineCommandLine(const QStringList& arguments) {
    const TProgramOptions program{
        "tessarine",
        "Tessarine: build game objects out of solid primitives.\n"
        "\n"
        "With no window and no display:\n"
        "  tessarine --export SCENE.cgs...\n"
        "      Write each scene's bitmap strip, SCENE.bmp beside SCENE.cgs.\n"
        "  tessarine --thumbnail SIZE INPUT OUTPUT\n"
        "      Write a PNG picture of the scene INPUT, at most SIZE x SIZE pixels,\n"
        "      to OUTPUT (a SIZE above 1024 is taken as 1024).",
        "file", "The scene (*.cgs) to open.", "[FILE.cgs]"};
    const QCommandLineOption exportStrips("export",
                                          "Write the bitmap strip of each scene given, then exit.");
    const QCommandLineOption thumbnail("thumbnail",
                                       "Write a thumbnail (SIZE INPUT OUTPUT given), then exit.");
    // The two options are locals captured by reference; ReadCommandLine calls both lambdas before
    // it returns, while they still exist.
    return ReadCommandLine(
        arguments, program,
        [&](QCommandLineParser& parser) {
            parser.addOptions({exportStrips, thumbnail});
        },
        [&](TOwnOptions& options, TCommandLine& line) {
            line.Files = options.Parser.positionalArguments();
            const bool strips = options.Parser.isSet(exportStrips);
            // With neither option set, zero or one positional argument leaves the default Window
            // command.
            if (strips && options.Parser.isSet(thumbnail))
                options.Mistake(line, "--export and --thumbnail are not given together.");
            else if (strips)
                ReadExport(options, line);
            else if (options.Parser.isSet(thumbnail))
                ReadThumbnail(options, line);
            else if (line.Files.size() > 1)
                options.Mistake(line, "too many arguments.");
        });
}

TCommandLine ReadPixmillCommandLine(const QStringList& arguments) {
    const TProgramOptions program{
        "pixmill",
        "Pixmill: turn the bitmaps (*.bmp) of a folder into 64 x 64 textures (*.cgi) for "
        "Tessarine.",
        "folder", "The folder to open the window on.", "[FOLDER]"};
    const QCommandLineOption convert(
        "convert", "Convert the bitmaps of <folder> without a window, then exit.", "folder");
    return ReadCommandLine(
        arguments, program, [&](QCommandLineParser& parser) { parser.addOption(convert); },
        [&](TOwnOptions& options, TCommandLine& line) {
            line.Files = options.Parser.positionalArguments();
            if (options.Parser.isSet(convert)) {
                // values returns every occurrence, so "--convert a --convert b" is a mistake. A
                // positional argument beside --convert is one as well, and Files is replaced by
                // the single folder.
                const QStringList folders = options.Parser.values(convert);
                if (folders.size() > 1)
                    options.Mistake(line, "--convert may be given only once.");
                else if (!line.Files.isEmpty())
                    options.Mistake(line, "--convert takes one folder.");
                else {
                    line.Command = TCommand::Convert;
                    line.Files = folders;
                }
            } else if (line.Files.size() > 1) {
                options.Mistake(line, "too many arguments.");
            }
        });
}

int PrintCommandLineTexts(const TCommandLine& line) {
    // Err goes first, and a failure writing it does not change the status. Only a failed standard
    // output turns a 0 into 1; a 2 stays 2.
    Write(stderr, line.Err);
    if (!Write(stdout, line.Out) && line.Status == 0)
        return 1;
    return line.Status;
}

bool WindowSystemNamed(const QStringList& toolkitArguments,
                       const QProcessEnvironment& environment) {
    // Only exact "-platform" or "--platform" entries count; an "=value" form never reaches the
    // toolkit list. An empty environment variable counts as unset.
    if (toolkitArguments.contains("-platform") || toolkitArguments.contains("--platform"))
        return true;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!environment.value(name).isEmpty())
            return true;
    return false;
}

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

TToolkitArguments::TToolkitArguments(const QStringList& arguments) {
    for (const QString& argument : arguments)
        Bytes << QFile::encodeName(argument);
    // The pointers point into Bytes' own arrays, so Bytes must not change after this.
    for (QByteArray& bytes : Bytes)
        Pointers.push_back(bytes.data());
    ArgumentCount = int(Bytes.size());
    // argv ends with a null pointer, as a C argv does, but ArgumentCount leaves it out. Count
    // returns a reference because the application object takes argc by reference.
    Pointers.push_back(nullptr);
}
