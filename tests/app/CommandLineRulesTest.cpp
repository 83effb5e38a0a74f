// Both programs' command lines read as plain lists of strings, with no application object:
// the toolkit's options set aside for the window, help and version, the display-free
// commands and every mistake with its status.
#include "app/CommandLine.h"

#include "cg/ProgramVersion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join(", ").toStdString() << '}';
}

namespace {
struct TCase {
    const char* Name;
    QStringList Arguments; // after the program's name
    TCommand Command;
    int Status;
    QStringList Files;
    QStringList Toolkit; // after the program's name
    QString OutStart = {};
    QString ErrStart = {};
    QString ErrHolds = {};
};

void Check(const TCase& c, const QString& program, const TCommandLine& line) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(line.Command, c.Command);
    if (c.Command == TCommand::Exit) {
        EXPECT_EQ(line.Status, c.Status);
    }
    EXPECT_EQ(line.Files, c.Files);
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

const QString Version = "tessarine " + ProgramVersion() + "\n";
const QString TessarineUsage = "Usage: tessarine [options] [FILE.cgs]";
} // namespace

TEST(TessarineCommandLine, ToolkitOptionsGoToTheWindowAndTheRestIsReadAsTheProgramsOwn) {
    // No application object: the rules must not lean on one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    using enum TCommand;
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
    };
    for (const TCase& c : cases)
        Check(c, "tessarine", ReadTessarineCommandLine(QStringList{"tessarine"} + c.Arguments));
}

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
         "pixmill: --convert is given once.\nUsage: pixmill [options] [FOLDER]"},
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

TEST(ToolkitArguments, ArgcAndArgvHoldTheArgumentsAndEndWithANullPointer) {
    TToolkitArguments toolkit({"tessarine", "-platform", "offscreen"});
    ASSERT_EQ(toolkit.Count(), 3);
    EXPECT_STREQ(toolkit.Values()[0], "tessarine");
    EXPECT_STREQ(toolkit.Values()[2], "offscreen");
    EXPECT_EQ(toolkit.Values()[3], nullptr);
}
