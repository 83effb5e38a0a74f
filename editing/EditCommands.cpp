// Which edit commands are available and which toolbar switches are down, from the state.
#include "editing/EditCommands.h"

TEditCommandState EditCommandStateOf(const TEditorState& state) {
    const bool selected = state.Selected() != nullptr;
    const bool clipped = state.ClipboardObject && state.ClipboardObject->Data.Clipped;
    return {selected, selected, clipped, state.SnapToGrid, state.ShowGrid, state.ShowWorldAxes};
}
