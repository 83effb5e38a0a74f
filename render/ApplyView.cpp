/*
 * Sets the camera for the current view. ViewPointOf gives a view index's eye and target. ApplyView
 * multiplies the current matrix by the state's orthographic box and that viewpoint. LoadView runs
 * ApplyView on a fresh projection matrix, then leaves an identity modelview current.
 */
#include "render/ApplyView.h"

#include <GL/gl.h>
#include <GL/glu.h>

TViewPoint ViewPointOf(int viewIndex) {
    // 99.6 and 93.9 are single-precision values; the 0.01 keeps the Top view's
    // direction off the up vector.
    const float a = 99.6f, b = 93.9f;
    switch (viewIndex) {
    case ViewTop:
        return {a, b, 120, a, b + 0.01f, 0};
    case ViewFront:
        return {120, a, b, 0, a, b};
    case ViewSide:
        return {97.5f, a, b, 97.5f, 0, b};
    default:
        // Index 3 and any other value get an oblique view from (120, 120, 100) looking at the
        // origin.
        return {120, 120, 100, 0, 0, 0};
    }
}

void ApplyView(const TEditorState& state, int width, int height) {
    glViewport(0, 0, width, height);
    glOrtho(state.ViewLeft, state.ViewRight, state.ViewBottom, state.ViewTop, -1000, 1000);
    const TViewPoint v = ViewPointOf(state.ViewIndex);
    gluLookAt(v.EyeX, v.EyeY, v.EyeZ, v.CentreX, v.CentreY, v.CentreZ, 0, 0, 1);
}

void LoadView(const TEditorState& state, int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyView(state, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
