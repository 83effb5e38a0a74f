// The Edit menu's commands and the selection keys on the editor state.
#include "editing/EditCommands.h"

#include "editing/UndoList.h"

#include <algorithm>

TEditCommandState EditCommandStateOf(const TEditorState& state) {
    const bool selected = state.Selected() != nullptr;
    // Paste depends on the Clipped flag of the object in the slot, not just on the slot being
    // filled.
    const bool clipped = state.ClipboardObject && state.ClipboardObject->Data.Clipped;
    return {selected, selected, clipped, state.SnapToGrid, state.ShowGrid, state.ShowWorldAxes};
}

bool DeleteSelected(TEditorState& state) {
    if (!state.Selected())
        return false;
    // The snapshot is taken before the shift, so undo brings back the full list.
    SaveUndo(state);
    // Each later object moves down one slot. The old last slot keeps its pointer, as TObjectList
    // allows.
    for (int i = state.SelectedIndex; i < state.ObjectCount; ++i)
        state.Objects[i] = state.Objects[i + 1];
    state.SelectedIndex = 0;
    --state.ObjectCount;
    state.Modified = true;
    return true;
}

bool CopySelected(TEditorState& state) {
    TBaseObject* object = state.Selected();
    if (!object)
        return false;
    // The flag is saved with the object, so marking it first is a change to the scene.
    if (!object->Data.Clipped)
        state.Modified = true;
    object->Data.Clipped = true;
    // The slot shares the object with the scene, so later edits to that object also show in the
    // clipboard.
    state.ClipboardObject = state.Objects[state.SelectedIndex];
    return true;
}

bool CutSelected(TEditorState& state) {
    // Copy fails only without a selection, and then Delete is not run.
    return CopySelected(state) && DeleteSelected(state);
}

void UndoLastChange(TEditorState& state) {
    // Compares object pointers, not values, before the restore; a snapshot holding the same
    // objects leaves Modified unchanged.
    const bool same =
        state.ObjectCount == state.UndoCount &&
        std::equal(state.Objects.begin() + 1, state.Objects.begin() + 1 + state.ObjectCount,
                   state.UndoObjects.begin() + 1);
    RestoreUndo(state);
    if (!same)
        state.Modified = true;
}

void SelectNext(TEditorState& state) {
    ++state.SelectedIndex;
    // From nothing selected this goes to 1, and past the last object it wraps to 1; an empty scene
    // ends at 0.
    if (state.SelectedIndex > state.ObjectCount)
        state.SelectedIndex = state.ObjectCount > 0 ? 1 : 0;
}

void SelectPrevious(TEditorState& state) {
    --state.SelectedIndex;
    // From nothing selected this goes to the last object; an empty scene ends at 0.
    if (state.SelectedIndex < 1)
        state.SelectedIndex = state.ObjectCount;
}
