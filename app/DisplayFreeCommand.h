// tessarine --export SCENE.cgs... and --thumbnail SIZE INPUT OUTPUT: run with no display,
// before any window or application of the window system exists.
#pragma once

#include <QStringList>

#include <optional>

// The status of the display-free command the arguments (the program's name first) ask
// for, once it has run; nothing when they ask for none. A command given wrongly is a
// usage error (status 2).
std::optional<int> RunDisplayFreeCommand(const QStringList& arguments);
