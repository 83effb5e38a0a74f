// File-manager thumbnails of scene files, drawn with no display.
#pragma once

#include <string>

class TEglContext;

constexpr int LargestThumbnail = 1024;

// Writes a PNG of at most size x size pixels (size above 1024 taken as 1024): the scene in
// the start-up view, textured, without grid, axes or handles, framed to fill the picture,
// on a transparent background. False, with a message and no output file, when the input
// is not a scene or the PNG cannot be written.
bool WriteThumbnail(TEglContext& gl, int size, const std::string& input, const std::string& output,
                    const std::string& textureStart, std::string& message);
