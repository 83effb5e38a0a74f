/*
 * Empty bodies: light set-up and scene rendering both do nothing.
 */
#include "app/render/RenderScene.h"

void SetupLights(TEditorState&) {}
void RenderScene(const TEditorState&, GLenum) {}
