// Showing the main window maximised, with or without a window manager to do the maximising.
#pragma once

class QWidget;

// Whether a window manager runs on the display (one that announces itself as window managers
// do). Other platforms than X11 always have one.
bool WindowManagerRunning();

// Shows the window maximised. Without a window manager nothing maximises it, so it is made to
// fill the screen's work area instead, still maximised as far as it knows: its restore
// geometry (normalGeometry) stays what it was before the showing.
void ShowMaximised(QWidget& window);
