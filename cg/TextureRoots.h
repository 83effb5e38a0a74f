// Where textures are found. A stored texture path ("textures\Wood\oak.cgi") is relative to
// a root: the folder Tessarine starts in first, then the installed starter library, when
// the program has one. Listings take each name from the first root that holds it.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

// The installed starter library's folder (the one holding textures/), searched after the
// start folder; empty, the default, for none. Set once at start-up.
void SetStarterLibraryFolder(const std::string& folder);

// The roots in search order: startDirectory, then the starter library when there is one
// and it is another folder.
std::vector<std::string> TextureRoots(const std::string& startDirectory);

// The textures/ folder of each root, in search order, each ending in '/'.
QStringList TextureFolders(const std::string& startDirectory);

// relativePath (native separators) under the first root that holds it; under the start
// folder when none does, so that an error names the file the user would look for first.
std::string FindInTextureRoots(const std::string& startDirectory, const std::string& relativePath);

// Appends the names of more that names does not hold yet, in their order.
void AddMissingNames(QStringList& names, const QStringList& more);
