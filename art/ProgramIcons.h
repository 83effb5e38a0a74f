// The two programs' own icons (window, launcher, menu), painted in the toolbar's style.
#pragma once

#include "art/IconPainting.h"

#include <QIcon>

// Tessarine: a blue cube and a yellow ball, the primitives a scene is built of.
void PaintTessarineIcon(QPainter& p);
// Pixmill: a picture turned into a checkered texture tile.
void PaintPixmillIcon(QPainter& p);

// The sizes a desktop asks a launcher icon in.
inline constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The sizes of the window icon, which title bars and task bars show small.
inline constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64};

// The window icon, at every size of WindowIconSizes.
QIcon ProgramIcon(IconPainting::PaintFunction paint);
