// Both programs' command line, read before any window exists so that --help, --version and
// a mistake are answered without a display.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

struct TCommandLine {
    // Set when the program ends at once with this status: 0 after --help or --version,
    // 2 after an unknown option or too many arguments (the message and the usage are then
    // on standard error).
    std::optional<int> Exit;
    QStringList Positional;
};

// Adds --help and --version to parser, which holds the program's own options, and reads
// arguments (the program's name first). programName heads the version line and the
// messages; at most maxPositional arguments are taken.
TCommandLine ReadCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                             const QString& programName, int maxPositional);

// Prints message and the usage on standard error and returns 2, the status for a mistake.
int ReportUsageError(const QCommandLineParser& parser, const QString& programName,
                     const QString& message);

// The arguments as the program received them, decoded from the locale's encoding.
QStringList ArgumentList(int argc, char** argv);

// The program's version, as the build gives it.
QString ProgramVersion();
