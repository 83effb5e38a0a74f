// Which edit commands are available and which toolbar switches are down, from the state.
#pragma once

#include "editing/EditorState.h"

struct TEditCommandState {
    bool CanCut, CanCopy, CanPaste;
    bool SnapDown, GridDown, WorldAxesDown;
};

// Cut and Copy need a selected object within the scene; Paste needs an object in the clipboard slot
// that was cut or copied; the three switches follow SnapToGrid, ShowGrid and ShowWorldAxes.
TEditCommandState EditCommandStateOf(const TEditorState& state);
