// The bitmap export's drawing: one frame of the scene turned about Z, textured, on
// magenta, without grid, axes or selection marks; reading it back; the strip of four.
#pragma once

#include "cg/SafeFile.h"
#include "editing/EditorState.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>

// Draws the scene into the bound framebuffer of width x height pixels, turned by degrees
// about Z, in the textured mode whatever the state's mode (which it leaves as it was).
void RenderExportFrame(TEditorState& state, int width, int height, float degrees);

// The width x height pixels of the bound framebuffer, upright.
QImage CaptureFrame(int width, int height);

// A new 512 x 128 strip, and one frame scaled into cell 0..3 of it.
QImage NewExportStrip();
void DrawIntoStrip(QImage& strip, const QImage& frame, int cell);

// The whole strip: the four frames drawn into the bound framebuffer of width x height
// pixels and read back, with step called three times a frame (before drawing, after
// drawing, after reading back).
QImage RenderExportStrip(TEditorState& state, int width, int height,
                         const std::function<void()>& step);

// Writes the image in the format (as QImage names it, at its quality: -1 the format's
// default) at path through the safe replace: a read-only file is refused, an existing one
// keeps its mode, owner and links. The message when it cannot be written ("Can't save to
// file NAME", the system's reason on a second line).
std::optional<std::string> SaveImage(const QImage& image, const std::string& path,
                                     const char* format, TFlush flush, int quality = -1);
// The strip as a bitmap file, flushed to disk.
std::optional<std::string> SaveStrip(const QImage& strip, const std::string& path);
