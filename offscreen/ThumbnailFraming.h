// Framing a thumbnail: where the scene lies in the start-up view, and the view box set
// around it. The extent comes from a first drawing framed on the objects' shape boxes, not
// from feedback: llvmpipe compiles a feedback pass's shaders afresh in every process, which
// would cost more than everything else a thumbnail does.
#pragma once

#include "editing/EditorState.h"

#include <GL/gl.h>

#include <vector>

class TEglContext;

// Sets the state's view box so that the scene, drawn into a square framebuffer, fills it but
// for a margin; leaves it as it is for a scene that shows nothing. Draws into framebuffers
// of its own, so the caller binds its framebuffer afterwards.
void FrameScene(TEglContext& gl, TEditorState& state, int size);

// The objects drawn with the state's view box into the bound framebuffer of side x side
// pixels, cleared to transparent first.
void DrawFramed(TEditorState& state, int side);

// The depth of every pixel of the bound framebuffer, 1 where nothing was drawn; rows from
// the bottom.
std::vector<GLfloat> ReadDepth(int side);
