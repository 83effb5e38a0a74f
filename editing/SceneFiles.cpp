// The rules of the scene file commands on the editor state.
#include "editing/SceneFiles.h"

#include "cg/SafeFile.h"
#include "editing/EditorState.h"
#include "editing/NumberFormat.h"
#include "editing/UndoList.h"
#include "scene/SceneFile.h"

#include <span>
#include <sstream>

namespace {
// The largest file whose bytes can matter: the header and 99 of the longest records.
constexpr size_t LargestScene = size_t(SceneHeaderSize) + size_t(SceneMaxObjects) * 916;

std::string SceneBytes(const TEditorState& state) {
    std::ostringstream out;
    WriteScene(out, std::span(state.Objects.begin() + 1, size_t(state.ObjectCount)));
    return std::move(out).str();
}
} // namespace

TSaveResult SaveSceneToFile(TEditorState& state, const std::string& path) {
    // A copy: path may be the file name that a failure clears.
    const std::string file = path;
    int error = 0;
    switch (ReplaceFile(file, SceneBytes(state), TFlush::ToDisk, &error)) {
    case TReplaceResult::CannotCreate:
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
    TRegularFile file(path);
    if (!file.IsOpen())
        return {TLoadOutcome::CannotOpen, "Cannot open file " + path};
    std::string bytes;
    if (!file.ReadUpTo(LargestScene, bytes))
        return {TLoadOutcome::Unreadable, "Can't load file " + path};

    std::istringstream in(std::move(bytes));
    TSceneReadResult scene = ReadScene(in, state.StartDirectory);
    switch (scene.Status) {
    case TSceneReadStatus::WrongVersion:
        state.SelectedIndex = 0;
        return {TLoadOutcome::WrongVersion,
                "Incorrect file version: " + FormatGeneralValue(scene.Version)};
    case TSceneReadStatus::Unreadable:
        return {TLoadOutcome::Unreadable, "Can't load file " + path};
    case TSceneReadStatus::Loaded:
        break;
    }

    SaveUndo(state);
    state.UndoSceneFileName = state.SceneFileName;
    state.ObjectCount = int(scene.Objects.size());
    for (int i = 1; i <= state.ObjectCount; ++i)
        state.Objects[i] = std::move(scene.Objects[size_t(i - 1)]);
    state.SelectedIndex = 0;
    state.SceneFileName = path;
    state.Modified = false;
    return {TLoadOutcome::Loaded, {}};
}
