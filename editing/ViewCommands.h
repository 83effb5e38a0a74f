// The camera commands on the editor state: views, zoom, scene rotation and centring.
#pragma once

#include "editing/EditorState.h"

// Half-size of the orthographic box: zoom runs from ZoomClosest to ZoomFarthest in
// steps of ZoomStep; DefaultZoom puts it back to ZoomDefault.
constexpr float ZoomStep = 10;
constexpr float ZoomClosest = 10;
constexpr float ZoomFarthest = 750;
constexpr float ZoomDefault = 100;

// One step closer. True when the closest zoom was already reached: the box stays at
// its limit and the caller beeps.
bool ZoomIn(TEditorState& state);
// One step farther. True when the farthest zoom was already reached (beep).
bool ZoomOut(TEditorState& state);
void DefaultZoom(TEditorState& state);

// Quarter turns of the whole scene about Z; a rotation other than 0, 90, 180 or 270
// is left as it is.
void RotateSceneLeft(TEditorState& state);
void RotateSceneRight(TEditorState& state);

// Moves every object so that the combined footprint of their position corners and
// sizes (Length along X, Width along Y; rotations disregarded) is centred on the
// origin. Heights, rotations and sizes stay; Modified is set when a position changed.
// False when there are no objects.
bool CenterObjects(TEditorState& state);

// Shows view 0 Top, 1 Front, 2 Side or 3 Duvu; other indexes are ignored.
void SetView(TEditorState& state, int index);
