// The render pass: background, world axes, grid, every object in the current render
// mode, and the selected object's axis lines and handles. The same pass runs in
// selection mode for picking, naming each object and handle.
#pragma once

#include "editing/EditorState.h"
#include "editing/PickCodes.h"

#include <GL/gl.h>

// Depth test and normalisation on, and the scene light made on GL_LIGHT0 at
// (400, 200, 500), positional. Needs a current context; call once.
void SetupLights(TEditorState& state);

// One pass. mode is GL_RENDER or GL_SELECT; the caller has loaded the projection
// (ApplyView). A selection pass neither clears nor touches the colour buffer.
void RenderScene(const TEditorState& state, GLenum mode);

// Every object under the scene light, inside one attribute bracket; with
// markSelection the selected one gets its axis lines and handles. Ends with glFinish.
void DrawObjects(const TEditorState& state, GLenum mode, bool markSelection);

// Multiplies the current matrix by the object's position, rotation and size.
void ApplyObjectTransform(const TBaseObject& obj);

void DrawWorldAxes(const TEditorState& state);
void DrawGrid(const TEditorState& state);
void DrawObject(const TEditorState& state, TBaseObject& obj, GLenum mode, int name, bool selected);
void DrawHandles(GLenum mode);
void DrawObjectAxes();
