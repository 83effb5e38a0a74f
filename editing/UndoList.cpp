// The single-level undo list: a shallow snapshot of which objects are in the scene.
#include "editing/UndoList.h"

#include "editing/EditorState.h"

void SaveUndo(TEditorState& state) {
    state.UndoCount = state.ObjectCount;
    state.UndoSceneFileName.reset();
    for (int i = 1; i <= state.ObjectCount; ++i)
        state.UndoObjects[i] = state.Objects[i];
}

void RestoreUndo(TEditorState& state) {
    state.ObjectCount = state.UndoCount;
    for (int i = 1; i <= state.UndoCount; ++i)
        state.Objects[i] = state.UndoObjects[i];
    // Undoing a load brings back the scene together with the file it came from, so a
    // later Save does not write it over the file that was opened.
    if (state.UndoSceneFileName)
        state.SceneFileName = *state.UndoSceneFileName;
    // A selection past the end would let a later delete drop the last real object.
    if (state.SelectedIndex > state.ObjectCount)
        state.SelectedIndex = 0;
}
