// The bitmap export's rules that need no display: the strip's file name and layout.
#pragma once

#include <optional>
#include <string>

constexpr int ExportCellSize = 128;
constexpr int ExportFrameCount = 4; // turned by 0, 90, 180 and 270 degrees

// The strip beside the scene file: a trailing ".cgs" (any case) becomes ".bmp", any other
// name gets ".bmp" appended. Nothing for an untitled scene.
std::optional<std::string> ExportFileName(const std::string& sceneFileName);
