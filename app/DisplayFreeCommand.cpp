// The display-free commands run from the command line as read.
#include "app/DisplayFreeCommand.h"

#include "app/CommandLine.h"
#include "offscreen/OffscreenCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {
std::string Local(const QString& s) {
    return QFile::encodeName(s).toStdString();
}
} // namespace

int RunDisplayFreeCommand(const TCommandLine& line) {
    // Nothing they read or write needs one of Qt's plugins (PNG and BMP are built in), and
    // looking for the image plugins would load each of them.
    QCoreApplication::setLibraryPaths({});
    // Textures are found as the window finds them: beside the scene, in the current folder,
    // then in the starter library.
    const std::string start = Local(QDir::currentPath());
    if (line.Command == TCommand::Thumbnail)
        return MakeThumbnail(line.ThumbnailSize, Local(line.Files[0]), Local(line.Files[1]), start);
    std::vector<std::string> scenes;
    for (const QString& scene : line.Files)
        scenes.push_back(Local(scene));
    return ExportScenes(scenes, start);
}
