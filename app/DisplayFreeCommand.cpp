// The display-free commands read from the command line and run.
#include "app/DisplayFreeCommand.h"

#include "cg/TextureRoots.h"
#include "offscreen/OffscreenCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>
#include <vector>

namespace {
std::string Local(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

int UsageError(const char* message) {
    std::fprintf(stderr,
                 "tessarine: %s\nUsage: tessarine --export SCENE.cgs...\n"
                 "       tessarine --thumbnail SIZE INPUT OUTPUT\n",
                 message);
    return 2;
}

// Textures are found as the window finds them: the current folder, then the starter library
// installed beside the program.
std::string TextureStart() {
    const QString bin = QFileInfo("/proc/self/exe").canonicalPath();
    SetStarterLibraryFolder(Local(QDir::cleanPath(bin + "/../share/tessarine")));
    return Local(QDir::currentPath());
}
} // namespace

std::optional<int> RunDisplayFreeCommand(const QStringList& arguments) {
    if (arguments.size() < 2 || (arguments[1] != "--export" && arguments[1] != "--thumbnail"))
        return std::nullopt;
    const QStringList rest = arguments.mid(2);
    if (arguments[1] == "--export") {
        if (rest.isEmpty())
            return UsageError("--export needs at least one scene file");
        std::vector<std::string> scenes;
        for (const QString& scene : rest)
            scenes.push_back(Local(scene));
        return ExportScenes(scenes, TextureStart());
    }
    bool isNumber = false;
    const int size = rest.isEmpty() ? 0 : rest[0].toInt(&isNumber);
    if (rest.size() != 3 || !isNumber || size < 1)
        return UsageError("--thumbnail needs a size of at least 1, an input and an output file");
    return MakeThumbnail(size, Local(rest[1]), Local(rest[2]), TextureStart());
}
