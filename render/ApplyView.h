// The camera: viewport, orthographic box and the viewpoint of the current view.
#pragma once

#include "editing/EditorState.h"

struct TViewPoint {
    float EyeX, EyeY, EyeZ;
    float CentreX, CentreY, CentreZ;
};

// The eye and looked-at point of a view (0 Top, 1 Front, 2 Side, 3 Duvu); up is +Z.
TViewPoint ViewPointOf(int viewIndex);

// Sets the viewport to width x height pixels and multiplies the current matrix by the
// orthographic box and the viewpoint. The caller selects the projection matrix and
// loads the identity (or a pick matrix) first.
void ApplyView(const TEditorState& state, int width, int height);

// The view's projection loaded (ApplyView on the identity), then the modelview matrix made
// current and the identity.
void LoadView(const TEditorState& state, int width, int height);
