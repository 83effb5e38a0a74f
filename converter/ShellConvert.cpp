// pixmill --convert FOLDER: the window's conversion, reported on the standard streams.
#include "converter/ShellConvert.h"

#include "cg/FileUtils.h"
#include "converter/Converter.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

int ConvertInShell(const QString& folder, QTextStream& out, QTextStream& err) {
    if (!QFileInfo(folder).isDir()) {
        err << "pixmill: " << folder << " is not a folder\n";
        err.flush();
        return 1;
    }
    QStringList names = ListBitmapFiles(folder);
    SortWithoutCase(names);
    TConvertSteps steps;
    steps.Pause = std::chrono::milliseconds(0);
    const QDir dir(folder);
    steps.Converted = [&](const QString& textureName) {
        out << QDir::cleanPath(dir.filePath(textureName)) << "\n";
        out.flush();
    };
    try {
        ConvertFiles(folder, names, steps);
    } catch (const std::exception& e) {
        err << "pixmill: " << QString::fromStdString(e.what()) << "\n";
        err.flush();
        return 1;
    }
    out << ConvertedCaption(names.size()) << "\n";
    out.flush();
    return 0;
}
