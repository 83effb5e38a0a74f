// Loading a scene for the display-free host.
#include "offscreen/OffscreenScene.h"

#include "editing/SceneFiles.h"
#include "render/RenderScene.h"

std::unique_ptr<TEditorState>
LoadOffscreenScene(const std::string& path, const std::string& textureStart, std::string& message) {
    auto state = std::make_unique<TEditorState>();
    // StartDirectory is set after ResetScene and before the load, so texture lookups during the
    // load start from textureStart.
    ResetScene(*state);
    state->StartDirectory = textureStart;
    const TLoadResult result = LoadSceneFromFile(*state, path);
    if (result.Outcome != TLoadOutcome::Loaded) {
        message = result.Message;
        return nullptr;
    }
    // Lights are set up only after a successful load; on failure the state is dropped unused.
    SetupLights(*state);
    return state;
}
