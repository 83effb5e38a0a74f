// The texture browser's rules: the category folders under textures/, a page of
// thumbnails, the grid's geometry and hit test, and putting a texture on objects.
#pragma once

#include "editing/EditorState.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr int ThumbCellWidth = 80, ThumbCellHeight = 85;
constexpr int ThumbSize = 64;

// The category folders under the textures/ folder of every texture root (the scene's
// folder, the start folder, then the starter library), each name once, sorted without regard to
// case. Here and in a page, a name holding '\' is left out: the stored name could not find it
// again.
QStringList TextureCategories(const TTextureRoots& roots);

// One file's thumbnail (64 x 64) and its texture's size after the power-of-two rounding, or
// the error that kept it from being read (then the picture is null).
struct TThumbnail {
    QImage Picture;
    QSize Size;
    std::string Error;
};
TThumbnail ReadThumbnail(const std::string& path);

// One category's textures: the *.cgi files of the category in every root, each name once
// and read from the first root that holds it, sorted, each with its 64 x 64 thumbnail and
// its size after the power-of-two rounding. A file whose stored name would not fit in 255
// characters is left out. A file that cannot be read keeps a null
// thumbnail and its error, once; the others still load.
struct TTexturePage {
    QStringList Files;
    std::vector<std::string> Paths; // the file each name is read from
    std::vector<QImage> Thumbnails;
    std::vector<QSize> Sizes;
    std::vector<std::string> Errors; // one per file that could not be read
};
TTexturePage LoadTexturePage(const TTextureRoots& roots, const QString& category);
// The same page's files and names only, as the grid shows them before the thumbnails
// arrive: only the folders are read.
TTexturePage ListTexturePage(const TTextureRoots& roots, const QString& category);

// The files a page's error box lists by name; the rest are counted.
constexpr int ListedTextureErrors = 5;
// One box for a whole page: nothing when every file was read, a single file's own error,
// or for several the count, the first few errors (each naming its file) and how many
// more there are.
std::optional<std::string> TexturePageError(const TTexturePage& page);

// Grid geometry: at least one column even in a box narrower than a cell; the height
// leaves one empty row more when the count fills its last row.
int ThumbColumnsFor(int viewWidth);
int ThumbGridHeight(int count, int columns);
// The thumbnail under (x, y), or -1 outside every cell (the strip right of the last
// column, below the last thumbnail, or outside the box).
int ThumbIndexAt(int x, int y, int columns, int count);

// A caption that fits: a name wider than 80 pixels loses characters from its end until
// it is 70 pixels or less and gets "..."; textWidth measures in the grid's font.
QString ThumbCaption(const QString& fileName, const std::function<int(const QString&)>& textWidth);

// The stored name of a category's file: textures\Category\file.cgi (8-bit, at most 255
// characters; nothing when it would not fit).
std::optional<std::string> StoredTextureName(const QString& category, const QString& file);

// Puts the texture stored as textureName on the selected object, or on every object.
// The texture is loaded first; the object takes the name, the texture and Textured only
// when that succeeded. Empty optional: done (Modified set); otherwise the error message
// and nothing changed. Nothing happens without a selection, or without a picked name.
std::optional<std::string> AssignTexture(TEditorState& state, const std::string& textureName);
std::optional<std::string> AssignTextureToAll(TEditorState& state, const std::string& textureName);

// After texture files changed on disk: every textured object (in the scene, the undo
// snapshot and the clipboard) takes the texture of its file as the file is now, one that
// had none because its file was missing included. An object whose file cannot be read now
// keeps the picture it has. The records do not change. True when some object changed.
bool RefreshObjectTextures(TEditorState& state);
