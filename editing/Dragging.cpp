// Mouse manipulation of the selected object: presses, drag steps, snapping and the
// hover pointer shape.
#include "editing/Dragging.h"

#include "editing/TransformFields.h"
#include "editing/UndoList.h"
#include "scene/BaseObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float SizeFloor = 0.01f; // what a size dragged below 0 becomes

void AddTo(TBaseObject& object, TTransformField field, float delta) {
    SetField(object, field, GetField(object, field) + delta);
}

// Does nothing while snapping is off, so dragged values keep their fractions.
void Snap(const TEditorState& state, TBaseObject& object, TTransformField field) {
    if (state.SnapToGrid)
        SetField(object, field, SnapValue(GetField(object, field), state.GridSize));
}

// All three sizes change together: up grows, down shrinks.
void ResizeUniformly(const TEditorState& state, TBaseObject& object, const TDragStep& step) {
    // Only the vertical motion counts: dragging up by 2 scene units adds 2 to length, width and
    // height, and dragging down subtracts 2. All three are added before any is snapped.
    const float delta = step.Down ? -step.V : step.V;
    for (TTransformField f : {FieldLength, FieldWidth, FieldHeight})
        AddTo(object, f, delta);
    for (TTransformField f : {FieldLength, FieldWidth, FieldHeight})
        Snap(state, object, f);
}

// A size is raised to SizeFloor only when it is below zero; a size of exactly zero is kept.
void KeepSizesPositive(TBaseObject& object) {
    for (TTransformField f : {FieldLength, FieldWidth, FieldHeight})
        if (GetField(object, f) < 0)
            SetField(object, f, SizeFloor);
}

// Angles leave (-360, 360) by at most one turn per step; one correction brings them back.
void WrapAngle(TBaseObject& object, TTransformField field) {
    // Example: -365 becomes -5, exactly 360 or -360 becomes 0, and 359.5 is kept.
    float a = GetField(object, field);
    if (a <= -360)
        a += 360;
    if (a >= 360)
        a -= 360;
    SetField(object, field, a);
}

// What the horizontal part of an edge drag changes, for the pointer moving right; moving
// left flips every sign. Handles 8 and 11 do not mirror their upper partners 9 and 10.
struct TEdgeRule {
    // False: the horizontal motion changes only the size, and Position and PositionSign are
    // ignored.
    bool MovesPosition;
    TTransformField Position;
    float PositionSign;
    TTransformField Size;
    float SizeSign;
};

TEdgeRule EdgeRuleOf(int handle) {
    // For a move right by h, handle 9 adds h to YPos and takes it from Width. Handle 10 takes h
    // from XPos and adds it to Length. Handle 8 adds h to Length, 12 and 13 add it to Width, and
    // 11, 14, 15 and any other code take it from Length.
    switch (handle) {
    case 8:
        return {false, FieldXPos, 0, FieldLength, +1};
    case 9:
        return {true, FieldYPos, +1, FieldWidth, -1};
    case 10:
        return {true, FieldXPos, -1, FieldLength, +1};
    case 12:
    case 13:
        return {false, FieldXPos, 0, FieldWidth, +1};
    case 11:
    case 14:
    case 15:
    default:
        return {false, FieldXPos, 0, FieldLength, -1};
    }
}

// These handles change only the height in vertical motion; the other edge handles also move ZPos
// against it.
bool IsTopEdgeHandle(int handle) {
    return handle == 9 || handle == 10 || handle == 13 || handle == 14;
}

void RecordPosition(TEditorState& state, int x, int y) {
    state.LastMouseX = x;
    state.LastMouseY = y;
}

using TTransformValues = std::array<float, TransformFieldCount>;

// The nine transform values of an object, all zero without one.
TTransformValues TransformValuesOf(const TBaseObject* object) {
    // Value-initialised, so a missing object compares as nine zeros.
    TTransformValues values{};
    if (object)
        for (int f = 0; f < TransformFieldCount; ++f)
            values[f] = GetField(*object, TTransformField(f));
    return values;
}

bool Dragging(const TEditorState& state) {
    return state.ResizingByEdge || state.RotatingObject || state.ResizingByCorner ||
           state.MovingObject;
}

} // namespace

float SnapValue(float value, int step) {
    // A zero or negative grid leaves the value unchanged. With step 8, 12 gives 12/8 = 1.5, which
    // rounds to the even 2, so 16; 4 gives 0.5, which rounds to 0.
    if (step <= 0)
        return value;
    // nearbyint rounds to the nearest integer with ties to even in the default mode.
    const double n = std::nearbyint(double(value) / step);
    return float(n * step);
}

TScenePoint ScreenToScene(const TEditorState& state, const TDragGeometry& geometry, int x, int y) {
    // Zoom factor: with the default base 1000 and offset 0 it is 4, so the default view of
    // -100..100 spans -400..400.
    const float s = 4.0f * float(state.ScreenScaleBase) /
                    float(state.ScreenScaleBase + state.ScreenScaleOffset);
    const float l = s * state.ViewLeft, r = s * state.ViewRight;
    const float t = s * state.ViewTop, b = s * state.ViewBottom;
    // A window narrower than its side panel must not divide by zero or flip the mapping.
    const float width = float(std::max(1, geometry.FormWidth - geometry.PageWidth));
    const float height = float(std::max(1, geometry.FormHeight));
    // x runs from l at the left of the view area to r at its right, and y from t at the top to b.
    // Example: a 900-pixel window with a 100-pixel page gives width 800, and x 400 maps to -400 +
    // 800 * 400 / 800 = 0.
    return {l + (r - l) * float(x) / width, t + (b - t) * float(y) / height};
}

bool PressMouse(TEditorState& state, int pickCode, bool leftButton) {
    // Recorded for every button and every code, a miss included.
    state.LastPick = pickCode;
    if (!leftButton) {
        // A non-left press rotates the current selection whatever lies under the pointer, and the
        // selection is kept.
        state.RotatingObject = true;
        return false;
    }
    if (pickCode == PickNone) {
        state.SelectedIndex = 0;
        return false;
    }
    // A handle acts on the object already selected; the selection does not change.
    if (pickCode >= FirstEdgeHandle && pickCode <= LastEdgeHandle) {
        state.PressSnapshotPending = true;
        state.ResizingByEdge = true;
        state.DragHandle = pickCode;
        return false;
    }
    if (pickCode >= FirstCornerHandle && pickCode <= LastCornerHandle) {
        state.PressSnapshotPending = true;
        state.ResizingByCorner = true;
        state.DragHandle = pickCode;
        return false;
    }
    // Object codes lie above ObjectNameBase. A code that maps outside 1..ObjectCount starts
    // nothing and keeps the selection.
    const int index = pickCode - ObjectNameBase;
    if (index < 1 || index > state.ObjectCount)
        return false;
    state.PressSnapshotPending = true;
    state.SelectedIndex = index;
    state.MovingObject = true;
    return true;
}

void ReleaseMouse(TEditorState& state) {
    // Negative marks make the next drag's first move only record its start.
    state.LastMouseX = -100;
    state.LastMouseY = -100;
    state.ResizingByEdge = false;
    state.ResizingByCorner = false;
    state.MovingObject = false;
    state.RotatingObject = false;
    state.PressSnapshotPending = false;
}

bool EndDragWithoutButtons(TEditorState& state, bool leftHeld, bool otherHeld) {
    // A rotation ends once no non-left button is held, even while the left button is down.
    const bool leftDrag = state.ResizingByEdge || state.ResizingByCorner || state.MovingObject;
    if (!Dragging(state) || (leftDrag && leftHeld) || (state.RotatingObject && otherHeld))
        return false;
    ReleaseMouse(state);
    return true;
}

TDragResult MovePointer(TEditorState& state, const TDragGeometry& geometry, int x, int y,
                        bool ctrl) {
    if (!state.MouseMoveArmed) {
        state.MouseMoveArmed = true;
        return TDragResult::Swallowed;
    }
    if (!Dragging(state))
        return TDragResult::Hover;
    // Set on every drag move that has a selection, even one that only records or changes nothing.
    if (state.Selected())
        state.Modified = true;
    // The first position of a drag only records where it starts; so does a position left
    // of the window, and the drag resumes from the next one inside.
    if (state.LastMouseX < 0 || x < 0) {
        RecordPosition(state, x, y);
        return TDragResult::Recorded;
    }
    const int dx = x - state.LastMouseX, dy = y - state.LastMouseY;
    if (dx == 0 && dy == 0)
        return TDragResult::Recorded;
    const TScenePoint from = ScreenToScene(state, geometry, state.LastMouseX, state.LastMouseY);
    const TScenePoint to = ScreenToScene(state, geometry, x, y);
    // H and V are scene distances, so the same pixels move an object further when the view is
    // wider. The directions come from the pixel deltas: a purely vertical move has H = 0 and Right
    // false.
    const TDragStep step{std::fabs(to.X - from.X), std::fabs(to.Y - from.Y), dx > 0, dy > 0, ctrl};
    // Taken before the rule runs, so a step that snapping brings back to the old values counts as
    // no change.
    const TTransformValues before = TransformValuesOf(state.Selected());
    if (state.ResizingByEdge)
        DragEdge(state, state.DragHandle, step);
    else if (state.RotatingObject)
        DragRotate(state, step);
    else if (state.ResizingByCorner)
        DragCorner(state, step);
    else
        DragMove(state, step);
    // The list now is the list at the press: only the objects' values have changed.
    if (state.PressSnapshotPending && TransformValuesOf(state.Selected()) != before) {
        SaveUndo(state);
        state.PressSnapshotPending = false;
    }
    RecordPosition(state, x, y);
    return TDragResult::Changed;
}

void DragMove(TEditorState& state, const TDragStep& step) {
    TBaseObject* object = state.Selected();
    if (!object)
        return;
    if (step.Ctrl) {
        // Ctrl moves along Z only: the pointer going up raises the object and going down lowers
        // it; horizontal motion is ignored.
        AddTo(*object, FieldZPos, step.Down ? -step.V : step.V);
        Snap(state, *object, FieldZPos);
        return;
    }
    // Pointer right lowers XPos and pointer down raises YPos; each axis is snapped right after its
    // own change.
    AddTo(*object, FieldXPos, step.Right ? -step.H : step.H);
    Snap(state, *object, FieldXPos);
    AddTo(*object, FieldYPos, step.Down ? step.V : -step.V);
    Snap(state, *object, FieldYPos);
}

void DragRotate(TEditorState& state, const TDragStep& step) {
    TBaseObject* object = state.Selected();
    if (!object)
        return;
    if (step.Ctrl) {
        AddTo(*object, FieldZRot, step.Down ? -step.V : step.V);
        Snap(state, *object, FieldZRot);
    } else {
        AddTo(*object, FieldXRot, step.Right ? -step.H : step.H);
        Snap(state, *object, FieldXRot);
        AddTo(*object, FieldYRot, step.Down ? step.V : -step.V);
        Snap(state, *object, FieldYRot);
    }
    // Wrapped after snapping, so an angle snapped to 360 still becomes 0.
    for (TTransformField f : {FieldXRot, FieldYRot, FieldZRot})
        WrapAngle(*object, f);
}

void DragCorner(TEditorState& state, const TDragStep& step) {
    TBaseObject* object = state.Selected();
    if (!object)
        return;
    ResizeUniformly(state, *object, step);
    KeepSizesPositive(*object);
}

void DragEdge(TEditorState& state, int handle, const TDragStep& step) {
    TBaseObject* object = state.Selected();
    if (!object)
        return;
    if (step.Ctrl) {
        ResizeUniformly(state, *object, step);
        KeepSizesPositive(*object);
        return;
    }
    const TEdgeRule rule = EdgeRuleOf(handle);
    // h is signed. Moving left by 3 scene units gives -3, so on handle 10 XPos grows by 3 and
    // Length shrinks by 3.
    const float h = step.Right ? step.H : -step.H;
    if (rule.MovesPosition)
        AddTo(*object, rule.Position, rule.PositionSign * h);
    AddTo(*object, rule.Size, rule.SizeSign * h);
    if (rule.MovesPosition)
        Snap(state, *object, rule.Position);
    Snap(state, *object, rule.Size);

    const float v = step.Down ? step.V : -step.V;
    if (IsTopEdgeHandle(handle)) {
        AddTo(*object, FieldHeight, -v);
    } else {
        // Bottom handles: dragging down 2 units lowers ZPos by 2 and adds 2 to Height. A top
        // handle dragged down takes 2 from Height.
        AddTo(*object, FieldZPos, -v);
        AddTo(*object, FieldHeight, v);
        Snap(state, *object, FieldZPos);
    }
    Snap(state, *object, FieldHeight);
    // Sizes are floored last, after snapping, so a snapped size is never left below zero.
    KeepSizesPositive(*object);
}

TPointerShape PointerShapeFor(int pickCode) {
    // Edge handles are matched by their codes: 8, 9, 12 and 13 get the vertical shape, and 10, 11,
    // 14 and 15 the horizontal one.
    switch (pickCode) {
    case 8:
    case 9:
    case 12:
    case 13:
        return TPointerShape::SizeVertical;
    case 10:
    case 11:
    case 14:
    case 15:
        return TPointerShape::SizeHorizontal;
    default:
        break;
    }
    if (pickCode >= FirstCornerHandle && pickCode <= LastCornerHandle)
        return TPointerShape::SizeAll;
    // Strictly above ObjectNameBase, as in PressMouse, which selects only indexes from 1.
    if (pickCode > ObjectNameBase)
        return TPointerShape::Hand;
    return TPointerShape::Arrow;
}
