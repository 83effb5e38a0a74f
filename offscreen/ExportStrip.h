// The bitmap strip of a scene file drawn with no display, as the window's export draws it
// in a 512 x 512 viewport.
#pragma once

#include <optional>
#include <string>

class TEglContext;

constexpr int OffscreenFrameSize = 512;

// Writes NAME.bmp beside NAME.cgs through a safe replace and returns its path; the scene
// file itself is never written. Nothing, with a message naming the file, when the scene
// cannot be read or the strip cannot be written.
std::optional<std::string> ExportStrip(TEglContext& gl, const std::string& scenePath,
                                       const std::string& textureStart, std::string& message);
