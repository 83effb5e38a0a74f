// Both programs' command line: help, version and usage errors without a display.
#include "app/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The usage as --help gives it, with the program's name in place of the path it was run by
// (the parser names the program "<executable_name>" while no application object exists).
QString HelpText(const QCommandLineParser& parser, const QString& programName) {
    const QString invokedAs = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                           : QStringLiteral("<executable_name>");
    QString help = parser.helpText();
    if (help.startsWith("Usage: " + invokedAs))
        help.replace(7, invokedAs.size(), programName);
    return help;
}
} // namespace

int ReportUsageError(const QCommandLineParser& parser, const QString& programName,
                     const QString& message) {
    Print(stderr, programName + ": " + message + "\n" + HelpText(parser, programName));
    return 2;
}

QString ProgramVersion() {
    return QStringLiteral(TESS_VERSION);
}

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

TCommandLine ReadCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                             const QString& programName, int maxPositional) {
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    TCommandLine line;
    auto usageError = [&](const QString& message) {
        line.Exit = ReportUsageError(parser, programName, message);
        return line;
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help) || parser.optionNames().contains("help-all")) {
        Print(stdout, HelpText(parser, programName));
        line.Exit = 0;
        return line;
    }
    if (parser.isSet(version)) {
        Print(stdout, programName + " " + ProgramVersion() + "\n");
        line.Exit = 0;
        return line;
    }
    line.Positional = parser.positionalArguments();
    if (line.Positional.size() > maxPositional)
        return usageError("too many arguments.");
    return line;
}
