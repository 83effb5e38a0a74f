// The render pass and the pick as they were before geometry was cached: every primitive's
// calls issued again each frame, every texture uploaded again, picking by the whole pass
// in selection mode. The reference that the cached pass is compared with, in pictures,
// pick codes and benchmarks.
#pragma once

#include "editing/EditorState.h"

#include <GL/gl.h>

void ImmediateRenderScene(const TEditorState& state, GLenum mode);
void ImmediateDrawObjects(const TEditorState& state, GLenum mode, bool markSelection);
int ImmediatePickAt(const TEditorState& state, int width, int height, float x, float y);
