// The display-free bitmap export: the window's four frames at 512 x 512, the same strip.
#include "offscreen/ExportStrip.h"

#include "cg/GlName.h"
#include "editing/ExportRules.h"
#include "offscreen/EglContext.h"
#include "offscreen/OffscreenScene.h"
#include "render/ExportFrame.h"

std::optional<std::string> ExportStrip(TEglContext& gl, const std::string& scenePath,
                                       const std::string& textureStart, std::string& message,
                                       std::string& unusableTextures) {
    // Held for the whole export, so GL names made while loading and drawing belong to gl's
    // identity.
    const TCurrentGlContext current(gl.Id());
    const std::optional<std::string> stripName = ExportFileName(scenePath);
    std::unique_ptr<TEditorState> state =
        LoadOffscreenScene(scenePath, textureStart, message, &unusableTextures);
    if (!state || !stripName)
        return std::nullopt;
    // Both sides are OffscreenFrameSize, 512, as in the window's export.
    if (!gl.BindFramebuffer(OffscreenFrameSize, OffscreenFrameSize)) {
        message = "No framebuffer to draw " + scenePath + " into";
        return std::nullopt;
    }
    const QImage strip = RenderExportStrip(*state, OffscreenFrameSize, OffscreenFrameSize, [] {});
    // The scene is dropped before DeleteReleasedGlNames, so the names it releases are deleted
    // while the context is still current and before the file is saved.
    state.reset();
    DeleteReleasedGlNames();

    if (auto failure = SaveStrip(strip, *stripName)) {
        message = *failure;
        return std::nullopt;
    }
    return stripName;
}
