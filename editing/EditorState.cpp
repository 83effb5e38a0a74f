// The editor state: the selection, the scene reset, the title and the texture roots.
#include "editing/EditorState.h"

TBaseObject* TEditorState::Selected() const {
    // Also null when a slot in range holds no object.
    if (SelectedIndex < 1 || SelectedIndex > ObjectCount)
        return nullptr;
    return Objects[SelectedIndex].get();
}

void ResetScene(TEditorState& state) {
    state.SceneFileName.clear();
    state.ViewIndex = ViewDuvu;
    state.RenderMode = RenderShaded;
    state.ObjectCount = 0;
    state.UndoCount = 0;
    state.UndoSceneFileName.reset();
    state.SelectedIndex = 0;
    // Every slot is emptied, so the old objects are released. The clipboard slot, the light, the
    // start folder and the drag fields are left as they are.
    state.Objects = {};
    state.UndoObjects = {};
    state.GridSize = 8;
    state.AxisLength = 5000.0f;
    state.ViewLeft = -100;
    state.ViewRight = 100;
    state.ViewBottom = -100;
    state.ViewTop = 100;
    state.ScreenScaleOffset = 0;
    state.ScreenScaleBase = 1000;
    state.SceneRotation = 0;
    state.Modified = false;
    state.ShowGrid = true;
    state.SnapToGrid = true;
    state.ShowObjectAxes = false;
    state.ShowWorldAxes = true;
    state.ClearColor = {0.7921569f, 0.7921569f, 0.7921569f, 0};
}

std::string SceneCaption(const TEditorState& state) {
    const std::string& path = state.SceneFileName;
    if (path.empty())
        return "Tessarine - <noname.cgs>";
    // find_last_of gives npos without a slash, and npos + 1 wraps to 0, so the whole name is used.
    // "/a/b.cgs" gives "b.cgs".
    return "Tessarine - <" + path.substr(path.find_last_of('/') + 1) + ">";
}

TTextureRoots SceneTextureRoots(const std::string& sceneFileName,
                                const std::string& startDirectory) {
    const size_t slash = sceneFileName.find_last_of('/');
    std::string folder;
    // "/x.cgs" gives "/", and "a/x.cgs" gives "a"; a name without a slash leaves the folder empty.
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : sceneFileName.substr(0, slash);
    return TTextureRoots(folder, startDirectory);
}

TTextureRoots SceneTextureRoots(const TEditorState& state) {
    return SceneTextureRoots(state.SceneFileName, state.StartDirectory);
}
