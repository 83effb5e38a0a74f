// The Edit menu's commands and the selection keys on the editor state, and which edit
// commands are available.
#pragma once

#include "editing/EditorState.h"

struct TEditCommandState {
    bool CanCut, CanCopy, CanPaste;
    bool SnapDown, GridDown, WorldAxesDown;
};

// Cut and Copy need a selected object within the scene; Paste needs an object in the clipboard slot
// that was cut or copied; the three switches follow SnapToGrid, ShowGrid and ShowWorldAxes.
TEditCommandState EditCommandStateOf(const TEditorState& state);

// Removes the selected object from the list, closing the gap, after taking the undo
// snapshot. The object itself lives on in the snapshot. Nothing happens without a
// selection (false).
bool DeleteSelected(TEditorState& state);

// Both put the selected object itself (no copy) in the clipboard slot and mark it
// Clipped; Cut then deletes it. False without a selection.
bool CutSelected(TEditorState& state);
bool CopySelected(TEditorState& state);

// Puts back the list of the last snapshot (RestoreUndo); sets Modified when the list
// changed.
void UndoLastChange(TEditorState& state);

// Page Down and Page Up: the next or previous object in list order, cycling; nothing in
// an empty scene.
void SelectNext(TEditorState& state);
void SelectPrevious(TEditorState& state);
