// The camera commands on the editor state: views, zoom, scene rotation and centring.
#include "editing/ViewCommands.h"

#include "scene/BaseObject.h"

#include <algorithm>

namespace {
void SetBoxHalfSize(TEditorState& state, float half) {
    state.ViewLeft = -half;
    state.ViewRight = half;
    state.ViewBottom = -half;
    state.ViewTop = half;
}

void GrowBox(TEditorState& state, float by) {
    state.ViewLeft -= by;
    state.ViewRight += by;
    state.ViewBottom -= by;
    state.ViewTop += by;
}
} // namespace

bool ZoomIn(TEditorState& state) {
    GrowBox(state, -ZoomStep);
    // The box is always a multiple of the step, so it reaches 0 exactly; >= also stops a
    // box that somehow passed it from turning inside out.
    if (state.ViewLeft >= 0) {
        SetBoxHalfSize(state, ZoomClosest);
        return true;
    }
    return false;
}

bool ZoomOut(TEditorState& state) {
    GrowBox(state, ZoomStep);
    if (state.ViewLeft < -ZoomFarthest) {
        SetBoxHalfSize(state, ZoomFarthest);
        return true;
    }
    return false;
}

void DefaultZoom(TEditorState& state) {
    SetBoxHalfSize(state, ZoomDefault);
}

namespace {
void TurnScene(TEditorState& state, int degrees) {
    const int r = state.SceneRotation;
    if (r == 0 || r == 90 || r == 180 || r == 270)
        state.SceneRotation = (r + degrees + 360) % 360;
}
} // namespace

void RotateSceneLeft(TEditorState& state) {
    TurnScene(state, -90);
}
void RotateSceneRight(TEditorState& state) {
    TurnScene(state, 90);
}

bool CenterObjects(TEditorState& state) {
    if (state.ObjectCount < 1)
        return false;
    const TObjectData& first = state.Objects[1]->Data;
    float minX = first.Position.x, maxX = first.Position.x;
    float minY = first.Position.y, maxY = first.Position.y;
    for (int i = 1; i <= state.ObjectCount; ++i) {
        const TObjectData& d = state.Objects[i]->Data;
        minX = std::min(d.Position.x, minX);
        // The footprint's X extent takes Size.y and its Y extent Size.x, regardless of
        // rotation: the established centring rule, kept so scenes centre as they always did.
        maxX = std::max(maxX, d.Position.x + d.Size.y);
        minY = std::min(d.Position.y, minY);
        maxY = std::max(maxY, d.Position.y + d.Size.x);
    }
    for (int i = 1; i <= state.ObjectCount; ++i) {
        TCGVec4& p = state.Objects[i]->Data.Position;
        const TCGVec4 before = p;
        p.x = p.x - minX - (maxX - minX) / 2;
        p.y = p.y - minY - (maxY - minY) / 2;
        // Positions are saved with the scene: moving one is a change to it.
        if (p.x != before.x || p.y != before.y)
            state.Modified = true;
    }
    return true;
}

void SetView(TEditorState& state, int index) {
    if (index >= ViewTop && index <= ViewDuvu)
        state.ViewIndex = index;
}
