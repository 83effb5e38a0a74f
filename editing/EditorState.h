// Everything the main window owns that is not a widget: the scene's objects, the
// selection, undo list and clipboard slot, the camera and display switches, and the
// file state. The user interface shows it; the operations on it need no display.
#pragma once

#include "cg/CgLight.h"
#include "cg/CgTypes.h"
#include "cg/TextureRoots.h"
#include "scene/BaseObject.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

constexpr int MaxObjects = 99;

// Index 0 is unused: objects are numbered 1..ObjectCount, and slots past ObjectCount
// keep whatever they last held (undo relies on that).
using TObjectList = std::array<std::shared_ptr<TBaseObject>, MaxObjects + 1>;

enum TViewIndex { ViewTop = 0, ViewFront = 1, ViewSide = 2, ViewDuvu = 3 };
enum TRenderMode {
    RenderWireframe = 0,
    RenderLitWireframe = 1,
    RenderShaded = 2,
    RenderTextured = 3
};

struct TEditorState {
    TObjectList Objects;
    int ObjectCount = 0;
    int SelectedIndex = 0; // 0: nothing selected

    TObjectList UndoObjects;
    int UndoCount = 0;
    // Set by a load, whose snapshot is the scene before it: the file name that scene had,
    // which Undo brings back with it. Any other snapshot clears it.
    std::optional<std::string> UndoSceneFileName;
    std::shared_ptr<TBaseObject> ClipboardObject;

    int ViewIndex = ViewDuvu;
    int RenderMode = RenderShaded;
    float ViewLeft = -100, ViewRight = 100, ViewBottom = -100, ViewTop = 100;
    int ScreenScaleOffset = 0;
    int ScreenScaleBase = 1000;
    int SceneRotation = 0; // degrees about Z: 0, 90, 180 or 270

    int GridSize = 8;
    float AxisLength = 5000;
    bool ShowGrid = true;
    bool SnapToGrid = true;
    bool ShowObjectAxes = false;
    bool ShowWorldAxes = true;
    TCGRGBA ClearColor{0.7921569f, 0.7921569f, 0.7921569f, 0};

    TCGVec4 LightPosition;
    TCGRGBA LightAmbient, LightDiffuse, LightSpecular;
    std::unique_ptr<TCGLight> SceneLight;

    bool Modified = false;
    std::string SceneFileName;  // local 8-bit path, never cut; empty for a new scene
    std::string StartDirectory; // the current folder at start-up, at most 255 characters

    // The mouse drag under way, if any: at most one of the four is meant to be set, and
    // the first set one in this order decides (edge, rotate, corner, move).
    bool ResizingByEdge = false;
    bool ResizingByCorner = false;
    bool MovingObject = false;
    bool RotatingObject = false;
    int DragHandle = -1; // pick code of the handle grabbed at mouse down
    int LastPick = -1;
    // Pointer position of the previous drag step; negative: none yet.
    int LastMouseX = -100, LastMouseY = -100;
    bool MouseMoveArmed = false; // false: the next pointer move is swallowed
    // A left press on an object or a handle takes its undo snapshot at the drag's first
    // change, so a click that moves nothing keeps the snapshot before it.
    bool PressSnapshotPending = false;

    // The selected object, or null.
    TBaseObject* Selected() const;
};

// Empties the scene and restores every view and display default. The caller refreshes
// the window (title, tab set, buttons, panels) from the state afterwards.
void ResetScene(TEditorState& state);

// The title the main window shows for the state's scene file: "Tessarine - <" + the file
// name without its folder + ">", or "Tessarine - <noname.cgs>" without one.
std::string SceneCaption(const TEditorState& state);

// Where the scene's textures are found: the folder of its file (none without one), then
// the start folder, then the starter library.
TTextureRoots SceneTextureRoots(const TEditorState& state);
// The same for a scene file name that is not (yet) the state's.
TTextureRoots SceneTextureRoots(const std::string& sceneFileName,
                                const std::string& startDirectory);
