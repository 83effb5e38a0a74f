// The display-free commands run from the command line as read.
#include "app/DisplayFreeCommand.h"

#include "app/CommandLine.h"
#include "cg/TextureRoots.h"
#include "offscreen/OffscreenCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace {
std::string Local(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

// Textures are found as the window finds them: beside the scene, in the current folder, then
// in the starter library installed beside the program. Returns the current folder.
std::string SetTextureRoots() {
    const QString program = QFileInfo("/proc/self/exe").canonicalFilePath();
    SetStarterLibraryFolder(StarterLibraryFolderFor(Local(QFileInfo(program).path())));
    return Local(QDir::currentPath());
}
} // namespace

int RunDisplayFreeCommand(const TCommandLine& line) {
    const std::string start = SetTextureRoots();
    if (line.Command == TCommand::Thumbnail)
        return MakeThumbnail(line.ThumbnailSize, Local(line.Files[0]), Local(line.Files[1]), start);
    std::vector<std::string> scenes;
    for (const QString& scene : line.Files)
        scenes.push_back(Local(scene));
    return ExportScenes(scenes, start);
}
