// The single-level undo list: a shallow snapshot of which objects are in the scene.
#pragma once

struct TEditorState;

// UndoObjects[1..ObjectCount] := Objects[1..ObjectCount]; UndoCount := ObjectCount. The
// snapshot holds no file name (a load adds one after taking it).
void SaveUndo(TEditorState& state);

// Puts the saved list back. The undo list itself stays, so a second undo gives the same
// list. A snapshot taken by a load also brings back the scene's file name. A selection
// that no longer lies within the list is cleared; Modified and the scene tree are left
// alone and the caller redraws.
void RestoreUndo(TEditorState& state);
