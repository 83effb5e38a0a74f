// Where textures are found. A stored texture name ("textures\Wood\oak.cgi") is relative to
// a root: the folder of the open scene first, then the folder Tessarine started in, then the
// installed starter library. The first root that holds a name wins.
#pragma once

#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The installed starter library's folder (the one holding textures/), searched last; empty,
// the default, for none. Set once at start-up.
void SetStarterLibraryFolder(const std::string& folder);
// Where an installed program finds its starter library: programFolder/../share/tessarine.
std::string StarterLibraryFolderFor(const std::string& programFolder);

// Why a stored name may not be used, or nothing when it may: a name must stay inside a
// root, so an empty name, an absolute one, a drive, an empty or ".." part and a NUL are
// refused. Both '\' and '/' separate parts.
std::optional<std::string> TextureNameProblem(std::string_view storedName);

// Where a stored name leads: the file, or why it cannot be used (then Path is empty).
struct TTextureLookup {
    std::string Path;
    std::string Problem;
};

class TTextureRoots {
public:
    TTextureRoots() = default;
    // sceneDirectory: the open scene's folder, empty without a scene file. A folder that
    // is already a root is not searched twice.
    TTextureRoots(const std::string& sceneDirectory, const std::string& startDirectory);

    // The roots in search order.
    const std::vector<std::string>& Roots() const { return FRoots; }
    // The textures/ folder of each root, in search order, each ending in '/'.
    QStringList TextureFolders() const;
    // The file a stored name stands for under the first root that holds it; "no such file"
    // when none does, the name's own problem when it is refused.
    TTextureLookup Resolve(std::string_view storedName) const;

    bool operator==(const TTextureRoots&) const = default;

private:
    std::vector<std::string> FRoots;
};

// Appends the names of more that names does not hold yet, in their order.
void AddMissingNames(QStringList& names, const QStringList& more);
