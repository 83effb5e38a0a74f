// Picking: what lies under a window point, found by running the render pass in
// selection mode with a 2 x 2 pixel pick region around the point.
#pragma once

#include "editing/EditorState.h"
#include "editing/PickCodes.h"

// Room for a hit record (count, two depths, one name) of every object and of the
// selected object's sixteen handles; the axis lines pick under their object's name.
constexpr int PickBufferSize = 4 * (MaxObjects + 16 + 1);

// The pick code under (x, y) of a width x height viewport: PickNone, a handle code of
// the selected object, or ObjectNameBase + the object's 1-based index. x and y are in
// device pixels from the viewport's top-left corner (a pixel's centre is at + 0.5). The
// last hit in drawing order wins, so a later object beats an earlier one and a handle
// beats its own object. Needs a current context; leaves the projection as it found it.
int PickAt(const TEditorState& state, int width, int height, float x, float y);
