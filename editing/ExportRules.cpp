// The bitmap export's rules that need no display.
#include "editing/ExportRules.h"

#include <algorithm>
#include <cctype>

std::optional<std::string> ExportFileName(const std::string& sceneFileName) {
    if (sceneFileName.empty())
        return std::nullopt;
    const std::string ext = ".cgs";
    // A name shorter than the extension gets an empty tail and so always gains ".bmp".
    std::string tail = sceneFileName.size() >= ext.size()
                           ? sceneFileName.substr(sceneFileName.size() - ext.size())
                           : std::string();
    // Lowercased byte by byte, so "Scene.CGS" becomes "Scene.bmp", while "a.cgs.txt" becomes
    // "a.cgs.txt.bmp".
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string stem =
        tail == ext ? sceneFileName.substr(0, sceneFileName.size() - ext.size()) : sceneFileName;
    return stem + ".bmp";
}
