// The display-free commands: strips of scene files, and a thumbnail of one. Each makes
// its own EGL context; messages go to standard error naming the file.
#pragma once

#include <string>
#include <vector>

// Exports every scene (one context for all), printing each strip written. Status 0 when
// all were written, 1 when any failed or no EGL display can be had.
int ExportScenes(const std::vector<std::string>& scenes, const std::string& textureStart);

// Status 0 when the thumbnail was written, 1 otherwise.
int MakeThumbnail(int size, const std::string& input, const std::string& output,
                  const std::string& textureStart);
