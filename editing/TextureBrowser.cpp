// The texture browser's rules: categories, a page of thumbnails, the grid, assigning.
#include "editing/TextureBrowser.h"

#include "cg/CgError.h"
#include "cg/CgTexture.h"
#include "cg/FileUtils.h"
#include "cg/TextureRoots.h"
#include "cg/TextureStore.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace {
// The loaded texture for a stored name, or the error that kept it from loading.
// The file is looked at again: a rewritten one gives a new texture.
std::shared_ptr<TCGTexture> LoadTexture(const TTextureRoots& roots, const std::string& storedName,
                                        std::string& error) {
    // Resolve picks the file for the stored name across the roots; a non-empty Problem means no
    // usable file, and the stored name is put in front so the message says which texture failed.
    const TTextureLookup found = roots.Resolve(storedName);
    if (!found.Problem.empty()) {
        error = storedName + ": " + found.Problem;
        return nullptr;
    }
    try {
        // A file that cannot be loaded throws; its text becomes the error, and nullptr tells the
        // caller that nothing was loaded.
        return SharedTextures().Get(found.Path);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// A stored texture name uses '\' between its parts, so a folder or file whose own name
// holds one could not be found again from it.
void DropNamesWithBackslash(QStringList& names) {
    names.removeIf([](const QString& name) { return name.contains('\\'); });
}
} // namespace

QStringList TextureCategories(const TTextureRoots& roots) {
    // Categories are filtered and sorted only after every root's subfolders are merged, so the
    // order does not depend on which root a folder came from.
    QStringList categories;
    for (const QString& folder : roots.TextureFolders())
        AddMissingNames(categories, ListSubfolders(folder));
    DropNamesWithBackslash(categories);
    SortWithoutCase(categories);
    return categories;
}

TTexturePage ListTexturePage(const TTextureRoots& roots, const QString& category) {
    // Each name once, from the first root that holds it, in the browser's order; built
    // with an eye to a category of thousands (this runs while the window waits).
    struct TEntry {
        QString Key; // the name folded to one case: the order without regard to case
        QString Name;
        int Folder;
    };
    std::vector<TEntry> entries;
    QSet<QString> seen;
    const QStringList folders = roots.TextureFolders();
    // The seen set is checked only from the second root on and filled only while a later root
    // remains: the first root's names cannot have been seen yet, and the last root's names are
    // never looked up again.
    for (int f = 0; f < int(folders.size()); ++f) {
        // Without special files: reading a pipe or a device named *.cgi would never end.
        const QStringList names =
            ListFiles(folders[f] + category + "/*.cgi", faReadOnly | faHidden | faArchive);
        for (const QString& name : names) {
            // A file whose stored name would pass 255 characters could be shown but
            // never picked.
            if (name.contains('\\') || (f > 0 && seen.contains(name)) ||
                !StoredTextureName(category, name))
                continue;
            if (f + 1 < int(folders.size()))
                seen.insert(name);
            // The key is folded once here rather than on every comparison the sort makes.
            entries.push_back({name.toCaseFolded(), name, f});
        }
    }
    // Folded keys decide first and the exact name breaks ties, so differently cased names kept
    // from different roots get a fixed order: Birch, Oak, oak.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        const int byKey = a.Key.compare(b.Key);
        return byKey != 0 ? byKey < 0 : a.Name < b.Name;
    });
    // Each root's folder prefix is encoded to file-system bytes once, not once per file.
    std::vector<QByteArray> folderBytes;
    for (const QString& folder : folders)
        folderBytes.push_back(QFile::encodeName(folder + category + "/"));
    TTexturePage page;
    page.Files.reserve(qsizetype(entries.size()));
    page.Paths.reserve(entries.size());
    for (const TEntry& entry : entries) {
        page.Files << entry.Name;
        page.Paths.push_back(
            (folderBytes[size_t(entry.Folder)] + QFile::encodeName(entry.Name)).toStdString());
    }
    return page;
}

TThumbnail ReadThumbnail(const std::string& path) {
    TThumbnail thumbnail;
    try {
        // Any exception from loading or converting leaves Picture null and Size invalid, with the
        // message in Error.
        TCGTexture texture;
        texture.LoadFromFile(path);
        thumbnail.Picture = texture.ToBitmap().scaled(ThumbSize, ThumbSize, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
        thumbnail.Size = QSize(texture.Width(), texture.Height());
    } catch (const std::exception& e) {
        thumbnail.Error = e.what();
    }
    return thumbnail;
}

TTexturePage LoadTexturePage(const TTextureRoots& roots, const QString& category) {
    TTexturePage page = ListTexturePage(roots, category);
    for (const std::string& path : page.Paths) {
        // Thumbnails and Sizes get an entry for every path, even a failed one, so they stay
        // index-aligned with Files and Paths; Errors grows only on failure and is not aligned.
        TThumbnail thumbnail = ReadThumbnail(path);
        page.Thumbnails.push_back(std::move(thumbnail.Picture));
        page.Sizes.push_back(thumbnail.Size);
        if (!thumbnail.Error.empty())
            page.Errors.push_back(std::move(thumbnail.Error));
    }
    return page;
}

std::optional<std::string> TexturePageError(const TTexturePage& page) {
    const int count = int(page.Errors.size());
    if (count == 0)
        return std::nullopt;
    if (count == 1)
        return page.Errors[0];
    // With 7 errors: the count line, the first 5 errors, then "and 2 more."
    std::string message = std::to_string(count) + " texture files could not be read:";
    for (int i = 0; i < std::min(count, ListedTextureErrors); ++i)
        message += "\n" + page.Errors[i];
    if (count > ListedTextureErrors)
        message += "\nand " + std::to_string(count - ListedTextureErrors) + " more.";
    return message;
}

int ThumbColumnsFor(int viewWidth) {
    // A width of 250 gives 250 / 80 = 3 columns; a width of 50 gives 0, which is raised to 1.
    return std::max(1, viewWidth / ThumbCellWidth);
}

int ThumbGridHeight(int count, int columns) {
    // 7 thumbnails in 3 columns give 7 / 3 + 1 = 3 rows (255 pixels); 6 thumbnails also give 3
    // rows, the last one empty.
    return (count / std::max(1, columns) + 1) * ThumbCellHeight;
}

int ThumbIndexAt(int x, int y, int columns, int count) {
    if (x < 0 || y < 0 || columns < 1 || x >= columns * ThumbCellWidth)
        return -1;
    // With 3 columns, (170, 90) is row 1, column 2, so index 5; when count is 5, that cell is
    // empty and the result is -1.
    const int index = (y / ThumbCellHeight) * columns + x / ThumbCellWidth;
    return index < count ? index : -1;
}

QString ThumbCaption(const QString& fileName, const std::function<int(const QString&)>& textWidth) {
    // Capping at 255 characters bounds the text that is measured.
    QString caption = fileName.left(255);
    if (textWidth(caption) <= ThumbCellWidth)
        return caption;
    // The empty check ends the loop even if a single character is wider than 70.
    while (!caption.isEmpty() && textWidth(caption) > 70)
        caption.chop(1);
    return caption + "...";
}

std::optional<std::string> StoredTextureName(const QString& category, const QString& file) {
    // The 255 limit counts 8-bit bytes, so in a multi-byte locale a name with fewer than 255
    // characters can still be refused.
    const QByteArray name = ("textures\\" + category + "\\" + file).toLocal8Bit();
    if (name.size() > 255)
        return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> AssignTexture(TEditorState& state, const std::string& textureName) {
    TBaseObject* object = state.Selected();
    if (!object || textureName.empty())
        return std::nullopt;
    std::string error;
    // The texture is loaded before the object is touched, so a failure returns the error with the
    // object unchanged.
    std::shared_ptr<TCGTexture> texture = LoadTexture(SceneTextureRoots(state), textureName, error);
    if (!texture)
        return error;
    object->Data.TextureName = textureName;
    object->Texture = std::move(texture);
    object->Data.Textured = true;
    state.Modified = true;
    return std::nullopt;
}

std::optional<std::string> AssignTextureToAll(TEditorState& state, const std::string& textureName) {
    const int selected = state.SelectedIndex;
    std::optional<std::string> error;
    // Each object is reached by making it the selection for AssignTexture; the loop ends at the
    // first error.
    for (int i = 1; i <= state.ObjectCount && !error; ++i) {
        state.SelectedIndex = i;
        error = AssignTexture(state, textureName);
    }
    // The caller's selection is put back whether or not an error stopped the loop.
    state.SelectedIndex = selected;
    return error;
}

bool RefreshObjectTextures(TEditorState& state) {
    bool changed = false;
    // The roots are worked out once and used for every object.
    const TTextureRoots roots = SceneTextureRoots(state);
    const auto refresh = [&roots, &changed](TBaseObject* object) {
        if (!object || !object->Data.Textured)
            return;
        std::string error;
        std::shared_ptr<TCGTexture> texture = LoadTexture(roots, object->Data.TextureName, error);
        // A failed load gives nullptr and keeps the current picture; a pointer equal to the
        // current one means the file gave no new texture, and that is not counted as a change.
        if (texture && texture != object->Texture) {
            object->Texture = std::move(texture);
            changed = true;
        }
    };
    for (int i = 1; i <= state.ObjectCount; ++i)
        refresh(state.Objects[size_t(i)].get());
    for (int i = 1; i <= state.UndoCount; ++i)
        refresh(state.UndoObjects[size_t(i)].get());
    refresh(state.ClipboardObject.get());
    return changed;
}
