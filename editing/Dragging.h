// Mouse manipulation of the selected object: what a press grabs, the drag steps that
// move, resize and rotate it, snapping to the grid, and the hover pointer shape.
#pragma once

#include "editing/EditorState.h"
#include "editing/PickCodes.h"

// value rounded to the nearest multiple of step, a tie going to the even multiple.
// Computed in floating point, so any finite value is safe.
float SnapValue(float value, int step);

// The window figures the drag mapping uses: the main window's outer width and height
// and the side page control's width, in pixels.
struct TDragGeometry {
    int FormWidth = 0, FormHeight = 0, PageWidth = 0;
};

struct TScenePoint {
    float X, Y;
};

// A window point in scene units of the current zoom. One pixel of pointer motion is
// four times the scene distance a pixel of the view covers.
TScenePoint ScreenToScene(const TEditorState& state, const TDragGeometry& geometry, int x, int y);

// A button press over the view with the code picked under the pointer. The left button
// deselects on a miss, grabs a handle or selects and starts moving an object; the undo
// snapshot of such a press is taken by the drag's first step that changes the object, so
// a click that changes nothing keeps the previous one. Any other button starts rotating
// and takes no snapshot. True when the Modify page should be shown (an object was
// grabbed).
bool PressMouse(TEditorState& state, int pickCode, bool leftButton);

// Any button released: the drag ends, and a press that changed nothing takes no snapshot.
void ReleaseMouse(TEditorState& state);

// The buttons held at a pointer move. A drag none of whose buttons is held any more lost
// its release (a modal box took it) and ends as a release ends it; the left button
// carries the move and resize drags, any other button the rotation. True when it ended.
bool EndDragWithoutButtons(TEditorState& state, bool leftHeld, bool otherHeld);

enum class TDragResult { Swallowed, Hover, Recorded, Changed };

// A pointer move to (x, y). The first move after a press, a release or a redraw request
// is swallowed; the first of a drag only records the start. Changed: the selected object
// was moved, resized or rotated (and Modified set); the caller refreshes and redraws.
// Hover: no drag is under way; the caller picks for the pointer shape.
TDragResult MovePointer(TEditorState& state, const TDragGeometry& geometry, int x, int y,
                        bool ctrl);

// The four drag rules, applied to the selected object for a step of h horizontal and v
// vertical scene units (both >= 0) in the directions given by right and down.
struct TDragStep {
    float H, V;
    bool Right, Down, Ctrl;
};
void DragMove(TEditorState& state, const TDragStep& step);
void DragRotate(TEditorState& state, const TDragStep& step);
void DragCorner(TEditorState& state, const TDragStep& step);
void DragEdge(TEditorState& state, int handle, const TDragStep& step);

enum class TPointerShape { Arrow, SizeVertical, SizeHorizontal, SizeAll, Hand };

// The pointer shape over a picked code while no button is held.
TPointerShape PointerShapeFor(int pickCode);
