// Both programs' command lines read as plain lists of strings, with no application object:
// the toolkit's options set aside for the window, help and version, the display-free
// commands and every mistake with its status.
#include "app/CommandLine.h"

#include "cg/ProgramVersion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <ostream>

// gtest uses a visible PrintTo overload to print a value in failure messages, giving quoted text
// here instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join(", ").toStdString() << '}';
}

namespace {
// One command line and everything expected from reading it.
struct TCase {
    const char* Name;
    QStringList Arguments; // after the program's name
    // The command the reader should choose.
    TCommand Command;
    // Compared only when Command is Exit.
    int Status;
    // The positional arguments the reader kept, even on a line it rejects; for example, "two
    // scenes" keeps both files.
    QStringList Files;
    QStringList Toolkit; // after the program's name
    // Empty means Out must be empty; otherwise Out must begin with it.
    QString OutStart = {};
    // Same rule as OutStart, for Err.
    QString ErrStart = {};
    // Text Err must contain anywhere; the empty default matches every Err.
    QString ErrHolds = {};
    // Zero unless the line asks for a thumbnail.
    int ThumbnailSize = 0;
};

// The cases run in loops, so SCOPED_TRACE labels each failure with the case's name.
void Check(const TCase& c, const QString& program, const TCommandLine& line) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(line.Command, c.Command);
    if (c.Command == TCommand::Exit) {
        EXPECT_EQ(line.Status, c.Status);
    }
    EXPECT_EQ(line.Files, c.Files);
    EXPECT_EQ(line.ThumbnailSize, c.ThumbnailSize);
    // The program's name always comes first in the toolkit's list, followed by the toolkit options
    // in the order given.
    EXPECT_EQ(line.ToolkitArguments, QStringList{program} + c.Toolkit);
    if (c.OutStart.isEmpty()) {
        EXPECT_EQ(line.Out, QString());
    } else {
        EXPECT_TRUE(line.Out.startsWith(c.OutStart)) << line.Out.toStdString();
    }
    if (c.ErrStart.isEmpty()) {
        EXPECT_EQ(line.Err, QString());
    } else {
        EXPECT_TRUE(line.Err.startsWith(c.ErrStart)) << line.Err.toStdString();
    }
    EXPECT_TRUE(line.Err.contains(c.ErrHolds)) << line.Err.toStdString();
}

// The exact --version output, built from the same ProgramVersion the reader uses.
const QString Version = "tessarine " + ProgramVersion() + "\n";
const QString TessarineUsage = "Usage: tessarine [options] [FILE.cgs]";
} // namespace

// The toolkit options (-platform or --platform, -session, -display, -geometry, -style as one word
// or two, -qwindowgeometry, and the value-free -reverse) are set aside, and the rest is left as
// files or the program's own options.
TEST(TessarineCommandLine, ToolkitOptionsGoToTheWindowAndTheRestIsReadAsTheProgramsOwn) {
    // No application object: the rules must not lean on one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    using enum TCommand;
    // Some rules the cases pin: "--" ends options, so a file may begin with '-'. An unknown option
    // is named without its dashes. A toolkit option missing its value is still passed on. An
    // oversized thumbnail size is clamped to 2147483647. With --export and --thumbnail together,
    // the leftover operands stay in Files.
    const TCase cases[] = {
        {"nothing", {}, Window, 0, {}, {}},
        {"a scene", {"a.cgs"}, Window, 0, {"a.cgs"}, {}},
        {"-platform", {"-platform", "offscreen"}, Window, 0, {}, {"-platform", "offscreen"}},
        {"--platform", {"--platform", "offscreen"}, Window, 0, {}, {"--platform", "offscreen"}},
        {"session manager",
         {"-session", "1a2b", "a.cgs"},
         Window,
         0,
         {"a.cgs"},
         {"-session", "1a2b"}},
        {"X options",
         {"-display", ":1", "-geometry", "800x600+0+0", "-reverse", "a.cgs"},
         Window,
         0,
         {"a.cgs"},
         {"-display", ":1", "-geometry", "800x600+0+0", "-reverse"}},
        {"-style=",
         {"-style=fusion", "-qwindowgeometry", "640x480"},
         Window,
         0,
         {},
         {"-style=fusion", "-qwindowgeometry", "640x480"}},
        {"-style value", {"-style", "fusion"}, Window, 0, {}, {"-style", "fusion"}},
        {"after --",
         {
             "--",
             "-reverse",
         },
         Window,
         0,
         {"-reverse"},
         {}},
        {"a file beginning with '-'", {"--", "-x.cgs"}, Window, 0, {"-x.cgs"}, {}},
        {"--help", {"--help"}, Exit, 0, {}, {}, TessarineUsage},
        {"-h with a toolkit option",
         {"-platform", "offscreen", "-h"},
         Exit,
         0,
         {},
         {"-platform", "offscreen"},
         TessarineUsage},
        {"--version", {"--version"}, Exit, 0, {}, {}, Version},
        {"-v", {"-v"}, Exit, 0, {}, {}, Version},
        {"unknown option",
         {"--frobnicate"},
         Exit,
         2,
         {},
         {},
         "",
         "tessarine: Unknown option 'frobnicate'.\n" + TessarineUsage},
        {"a file that reads as an option",
         {"-x.cgs"},
         Exit,
         2,
         {},
         {},
         "",
         "tessarine: Unknown option 'x.cgs'.\nTo name a file that begins with '-', put '--' "
         "before it: tessarine -- -x.cgs\n"},
        {"a toolkit option without its value",
         {"a.cgs", "-platform"},
         Exit,
         2,
         {},
         {"-platform"},
         "",
         "tessarine: Missing value after '-platform'.\n" + TessarineUsage},
        {"two scenes",
         {"a.cgs", "b.cgs"},
         Exit,
         2,
         {"a.cgs", "b.cgs"},
         {},
         "",
         "tessarine: too many arguments.\n" + TessarineUsage},
        {"--export", {"--export", "a.cgs", "b.cgs"}, Export, 0, {"a.cgs", "b.cgs"}, {}},
        {"--export of a scene beginning with '-'",
         {"--export", "--", "-x.cgs"},
         Export,
         0,
         {"-x.cgs"},
         {}},
        {"--thumbnail",
         {"--thumbnail", "128", "in.cgs", "out.png"},
         Thumbnail,
         0,
         {"in.cgs", "out.png"},
         {},
         "",
         "",
         "",
         128},
        {"--thumbnail larger than a number holds",
         {"--thumbnail", "99999999999", "in.cgs", "out.png"},
         Thumbnail,
         0,
         {"in.cgs", "out.png"},
         {},
         "",
         "",
         "",
         2147483647},
        {"--export without a scene",
         {"--export"},
         Exit,
         2,
         {},
         {},
         "",
         "tessarine: --export needs at least one scene file.\n" + TessarineUsage},
        {"--export and --thumbnail",
         {"--export", "--thumbnail", "64", "a.cgs", "a.png"},
         Exit,
         2,
         {"64", "a.cgs", "a.png"},
         {},
         "",
         "tessarine: --export and --thumbnail are not given together.\n"},
    };
    // The readers take the whole argument list, program name included, so it is put back in front.
    for (const TCase& c : cases)
        Check(c, "tessarine", ReadTessarineCommandLine(QStringList{"tessarine"} + c.Arguments));
}

// Any count of operands other than three, or a size that is not a positive decimal number, ends
// with status 2.
TEST(TessarineCommandLine, AThumbnailTakesAPositiveSizeAnInputAndAnOutput) {
    using enum TCommand;
    // Only the start of Err is checked here, so the usage text that may follow is not.
    const QString countMistake = "tessarine: --thumbnail takes SIZE, INPUT and OUTPUT.\n";
    const auto sizeMistake = [](const QString& size) {
        return "tessarine: the thumbnail's SIZE '" + size + "' is not a positive whole number.\n";
    };
    // Even a rejected line keeps its operands in Files.
    const TCase cases[] = {
        {"no size", {"--thumbnail"}, Exit, 2, {}, {}, "", countMistake},
        {"no output",
         {"--thumbnail", "64", "a.cgs"},
         Exit,
         2,
         {"64", "a.cgs"},
         {},
         "",
         countMistake},
        {"one too many",
         {"--thumbnail", "64", "a.cgs", "a.png", "b.png"},
         Exit,
         2,
         {"64", "a.cgs", "a.png", "b.png"},
         {},
         "",
         countMistake},
    };
    for (const TCase& c : cases)
        Check(c, "tessarine", ReadTessarineCommandLine(QStringList{"tessarine"} + c.Arguments));
    // Rejected sizes include zero in any spelling, words, units, fractions, a leading space, a
    // sign and hex. Each message quotes the size as given and is followed at once by the usage
    // line.
    for (const QString size : {"0", "000", "big", "12px", "1.5", " 64", "+64", "0x40"}) {
        const TCase c{"a size that is no positive number",
                      {"--thumbnail", size, "a.cgs", "a.png"},
                      Exit,
                      2,
                      {size, "a.cgs", "a.png"},
                      {},
                      "",
                      sizeMistake(size) + TessarineUsage};
        Check(c, "tessarine", ReadTessarineCommandLine(QStringList{"tessarine"} + c.Arguments));
    }
}

// The help text names both display-free commands in its synopsis and in its list of options.
TEST(TessarineCommandLine, HelpNamesTheCommandsThatNeedNoDisplay) {
    const TCommandLine line = ReadTessarineCommandLine({"tessarine", "--help"});
    for (const QString text :
         {"tessarine --export SCENE.cgs...", "tessarine --thumbnail SIZE INPUT OUTPUT",
          "  --export ", "  --thumbnail "})
        EXPECT_TRUE(line.Out.contains(text)) << text.toStdString();
}

// --help-all repeats the --help text and adds the toolkit's options; the two leading spaces are
// the indentation of an entry in the option list.
TEST(TessarineCommandLine, HelpAllListsTheToolkitsOptionsThatHelpLeavesOut) {
    const QString help = ReadTessarineCommandLine({"tessarine", "--help"}).Out;
    const QString all = ReadTessarineCommandLine({"tessarine", "--help-all"}).Out;
    EXPECT_TRUE(all.startsWith(help));
    for (const QString option : {"-platform <", "-display <", "-session <", "-style <",
                                 "-geometry <", "-qwindowgeometry <", "-reverse "}) {
        EXPECT_FALSE(help.contains("  " + option)) << option.toStdString();
        EXPECT_TRUE(all.contains("  " + option)) << option.toStdString();
    }
}

// The folder may follow --convert as a separate argument or after '='. A second --convert, or an
// extra folder beside it, ends with status 2.
TEST(PixmillCommandLine, ConvertIsGivenOnceWithOneFolder) {
    using enum TCommand;
    const TCase cases[] = {
        {"a folder", {"bitmaps"}, Window, 0, {"bitmaps"}, {}},
        {"a folder and a toolkit option",
         {"-platform", "offscreen", "bitmaps"},
         Window,
         0,
         {"bitmaps"},
         {"-platform", "offscreen"}},
        {"--convert", {"--convert", "bitmaps"}, Convert, 0, {"bitmaps"}, {}},
        {"--convert=", {"--convert=bitmaps"}, Convert, 0, {"bitmaps"}, {}},
        {"--convert twice",
         {"--convert", "a", "--convert", "b"},
         Exit,
         2,
         {},
         {},
         "",
         "pixmill: --convert may be given only once.\nUsage: pixmill [options] [FOLDER]"},
        {"--convert and a folder",
         {"--convert", "a", "b"},
         Exit,
         2,
         {"b"},
         {},
         "",
         "pixmill: --convert takes one folder."},
        {"--convert without its folder",
         {"--convert"},
         Exit,
         2,
         {},
         {},
         "",
         "pixmill: Missing value after '--convert'."},
        {"two folders", {"a", "b"}, Exit, 2, {"a", "b"}, {}, "", "pixmill: too many arguments."},
        {"--help", {"--help"}, Exit, 0, {}, {}, "Usage: pixmill [options] [FOLDER]"},
        {"--version", {"--version"}, Exit, 0, {}, {}, "pixmill " + ProgramVersion() + "\n"},
    };
    for (const TCase& c : cases)
        Check(c, "pixmill", ReadPixmillCommandLine(QStringList{"pixmill"} + c.Arguments));
}

// The toolkit aborts without a window system: the programs look for one first.
TEST(WindowSystem, NamedOnTheCommandLineOrInTheEnvironment) {
    // Each case sets at most one environment variable.
    const struct {
        QStringList Arguments;
        const char* Variable;
        const char* Value;
        bool Named;
    } cases[] = {
        {{"tessarine"}, nullptr, nullptr, false},
        {{"tessarine"}, "DISPLAY", "", false},
        {{"tessarine"}, "DISPLAY", ":0", true},
        {{"tessarine"}, "WAYLAND_DISPLAY", "wayland-0", true},
        {{"tessarine"}, "QT_QPA_PLATFORM", "wayland", true},
        {{"tessarine", "-platform", "xcb"}, nullptr, nullptr, true},
        {{"tessarine", "--platform", "xcb"}, nullptr, nullptr, true},
        {{"tessarine", "-display", ":1"}, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // A new, empty environment, so the host's own variables cannot change the outcome.
        QProcessEnvironment environment;
        if (c.Variable)
            environment.insert(c.Variable, c.Value);
        // An empty DISPLAY counts as no window system. On the command line, only -platform or
        // --platform names one; -display alone does not.
        EXPECT_EQ(WindowSystemNamed(c.Arguments, environment), c.Named)
            << c.Arguments.join(' ').toStdString() << " " << (c.Variable ? c.Variable : "");
    }
}

// Count and Values serve as argc and argv: the strings in order, with a null pointer at index
// Count.
TEST(ToolkitArguments, ArgcAndArgvHoldTheArgumentsAndEndWithANullPointer) {
    TToolkitArguments toolkit({"tessarine", "-platform", "offscreen"});
    ASSERT_EQ(toolkit.Count(), 3);
    EXPECT_STREQ(toolkit.Values()[0], "tessarine");
    EXPECT_STREQ(toolkit.Values()[2], "offscreen");
    EXPECT_EQ(toolkit.Values()[3], nullptr);
}
