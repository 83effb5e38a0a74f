// A scene file loaded for the display-free host, in the state the window starts with.
#pragma once

#include "editing/EditorState.h"

#include <memory>
#include <string>

// The scene at path with the window's start-up camera and its light on the current
// context, textures looked up from textureStart first (cg/TextureRoots.h); nothing, with
// the load's message, when it cannot be read.
std::unique_ptr<TEditorState>
LoadOffscreenScene(const std::string& path, const std::string& textureStart, std::string& message);
