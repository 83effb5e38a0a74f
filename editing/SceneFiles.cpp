// The rules of the scene file commands on the editor state.
#include "editing/SceneFiles.h"

#include "cg/SafeFile.h"
#include "editing/EditorState.h"
#include "editing/NumberFormat.h"
#include "editing/UndoList.h"
#include "scene/SceneFile.h"

#include <algorithm>
#include <span>
#include <sstream>

namespace {
// The largest file whose bytes can matter: the header and 99 of the longest records.
constexpr size_t LargestScene = size_t(SceneHeaderSize) + size_t(SceneMaxObjects) * 916;

// The file is read and parsed completely before the editor state changes, so every failure leaves
// the open scene as it was, apart from the selection reset on a wrong version. Texture roots come
// from sceneName rather than path, so a recovery copy finds textures as its scene would.
TLoadResult LoadScene(TEditorState& state, const std::string& path, const std::string& sceneName) {
    TRegularFile file(path);
    if (!file.IsOpen())
        return {TLoadOutcome::CannotOpen, "Cannot open file " + path, {}};
    std::string bytes;
    // At most LargestScene bytes are read; false from ReadUpTo counts as an unreadable file.
    if (!file.ReadUpTo(LargestScene, bytes))
        return {TLoadOutcome::Unreadable, "Can't load file " + path, {}};

    std::istringstream in(std::move(bytes));
    TSceneReadResult scene = ReadScene(in, SceneTextureRoots(sceneName, state.StartDirectory));
    switch (scene.Status) {
    case TSceneReadStatus::WrongVersion:
        // Only the selection is cleared; the objects on screen stay.
        state.SelectedIndex = 0;
        return {TLoadOutcome::WrongVersion,
                "Incorrect file version: " + FormatGeneralValue(scene.Version),
                {}};
    case TSceneReadStatus::Unreadable:
        return {TLoadOutcome::Unreadable, "Can't load file " + path, {}};
    case TSceneReadStatus::Loaded:
        break;
    }

    // The undo snapshot and the previous file name are saved before the objects are replaced, so
    // an undo brings back the earlier scene and its name.
    SaveUndo(state);
    state.UndoSceneFileName = state.SceneFileName;
    state.ObjectCount = int(scene.Objects.size());
    // Objects is indexed from 1 while the read list starts at 0; slots above the new count are
    // left as they were, bounded by ObjectCount.
    for (int i = 1; i <= state.ObjectCount; ++i)
        state.Objects[i] = std::move(scene.Objects[size_t(i - 1)]);
    state.SelectedIndex = 0;
    state.SceneFileName = sceneName;
    TLoadResult result{TLoadOutcome::Loaded, {}, {}};
    if (!scene.UnusableTextures.empty()) {
        result.TextureNotice = UnusableTexturesMessage(scene.UnusableTextures);
    }
    return result;
}
} // namespace

std::string SceneFileBytes(const TEditorState& state) {
    std::ostringstream out;
    // Objects 1..ObjectCount in the format Save writes; RecoveryKeeper compares these bytes to
    // detect changes.
    WriteScene(out, std::span(state.Objects.begin() + 1, size_t(state.ObjectCount)));
    return std::move(out).str();
}

TSaveResult SaveSceneToFile(TEditorState& state, const std::string& path) {
    // A copy: path may be the file name that a failure clears.
    const std::string file = path;
    int error = 0;
    // The bytes are flushed to disk; error receives the system error code for ReasonLine.
    switch (ReplaceFile(file, SceneFileBytes(state), TFlush::ToDisk, &error)) {
    case TReplaceResult::CannotCreate:
        // A file that cannot be created keeps path as the scene's name, while a failed write
        // clears it.
        state.SceneFileName = file;
        return {TSaveOutcome::CannotCreate, "Cannot create file " + file + ReasonLine(error)};
    case TReplaceResult::WriteFailed:
        state.SceneFileName.clear(); // the next Save asks for a name
        return {TSaveOutcome::WriteFailed, "Can't save to file " + file + ReasonLine(error)};
    case TReplaceResult::Replaced:
        break;
    }
    state.SceneFileName = file;
    state.Modified = false;
    return {TSaveOutcome::Saved, {}};
}

TLoadResult LoadSceneFromFile(TEditorState& state, const std::string& path) {
    // For an ordinary open, the scene is named after the file it was read from.
    TLoadResult result = LoadScene(state, path, path);
    if (result.Outcome == TLoadOutcome::Loaded)
        state.Modified = false;
    return result;
}

TLoadResult RecoverSceneFromFile(TEditorState& state, const std::string& copyPath,
                                 const std::string& sceneName) {
    // Read from the copy but named after the scene it stands for, and Modified because that file
    // does not hold the recovered work.
    TLoadResult result = LoadScene(state, copyPath, sceneName);
    if (result.Outcome == TLoadOutcome::Loaded)
        state.Modified = true;
    return result;
}

std::string UnusableTexturesMessage(const std::vector<TSceneReadResult::TUnusableTexture>& list) {
    const int count = int(list.size());
    std::string message =
        count == 1 ? "A texture of this scene could not be used; the objects that wear it are "
                     "drawn in their colour:"
                   : std::to_string(count) + " textures of this scene could not be used; the "
                                             "objects that wear them are drawn in their colour:";
    // At most ListedUnusableTextures entries are listed; if count exceeds that by two, the message
    // ends "and 2 more."
    for (int i = 0; i < std::min(count, ListedUnusableTextures); ++i)
        message += "\n" + list[size_t(i)].Name + ": " + list[size_t(i)].Problem;
    if (count > ListedUnusableTextures)
        message += "\nand " + std::to_string(count - ListedUnusableTextures) + " more.";
    return message;
}
