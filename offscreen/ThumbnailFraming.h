// Framing a thumbnail: where the scene lies in the start-up view, and the view box set
// around it. The extent comes from the objects' hull points, worked out without drawing, or,
// where they cannot say, from a first drawing framed on the objects' shape boxes; not from
// feedback: llvmpipe compiles a feedback pass's shaders afresh in every process, which would
// cost more than everything else a thumbnail does.
#pragma once

#include "editing/EditorState.h"

#include <GL/gl.h>

#include <optional>
#include <vector>

class TEglContext;

// A part of the view, in view coordinates: x from Left to Right, y from Bottom to Top.
struct TViewExtent {
    float Left, Right, Bottom, Top;
};

// Where the objects' hull points say the scene lies in the view: what the objects draw,
// exactly, found without drawing. Nothing when an object cannot say (see
// TBaseObject::HullPoints), when nothing is drawn, or when a shape reaches out of the view
// volume, which would cut it. Leaves the view box on the box it measures in.
std::optional<TViewExtent> HullExtent(TEditorState& state);

// Sets the state's view box square around the extent, with a margin.
void FrameExtent(TEditorState& state, const TViewExtent& extent);

// Whether the pixels a drawing with the state's view box covered (its depth, read from a
// framebuffer of side x side) reach each side of the extent, within two pixels, and lie
// nowhere beyond it.
bool CoversExtent(const TEditorState& state, const std::vector<GLfloat>& depth, int side,
                  const TViewExtent& extent);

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
