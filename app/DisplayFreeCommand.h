// tessarine --export and --thumbnail, run with no display, before any window or application
// of the window system exists.
#pragma once

struct TCommandLine;

// Runs line's Export or Thumbnail command and returns its status.
int RunDisplayFreeCommand(const TCommandLine& line);
