// The program's artwork, painted in code: toolbar images, scene-tree icons, splash picture.
#pragma once

#include <QIcon>
#include <QPixmap>

// Toolbar image imageIndex (0..21) in toolbar image-list order: 0 New, 1 Open, 2 Save,
// 3 Cut, 4 Copy, 5 Paste, 6 Wireframe, 7 Lit Wireframe, 8 Flat Shaded, 9 Textured,
// 10 Refresh, 11 Snap to Grid, 12 Show Grid, 13 Grid Size, 14 Show Axes (the selected
// object's axis lines), 15 world axes, 16 Zoom In, 17 Zoom Out, 18 Default Zoom,
// 19 Rotate Scene Left, 20 Rotate Scene Right, 21 Center Objects in Scene.
// Each icon holds a 16 x 16 and a 32 x 32 pixmap; an index out of range gives a null icon.
QIcon ToolbarIcon(int imageIndex);

// Scene-tree icon for an object of type typeId (0..12): 0 plain object, 1 Cube, 2 Sphere,
// 3 Cone, 4 Cylinder, 5 Torus, 6 Disc, 7 Icosahedron, 8 Octahedron, 9 Pyramid,
// 10 Dodecahedron, 11 Plane, 12 Teapot. A type out of range gives the plain-object icon.
QIcon ObjectIcon(int typeId);

// The 639 x 426 program picture of the splash window.
QPixmap SplashPicture();
