// Thumbnails: the scene framed in the start-up view, drawn, and the pixels it covers made
// opaque.
#include "offscreen/Thumbnail.h"

#include "cg/GlName.h"
#include "offscreen/EglContext.h"
#include "offscreen/OffscreenScene.h"
#include "offscreen/ThumbnailFraming.h"
#include "render/ExportFrame.h"
#include "scene/GeometryCache.h"

#include <QImage>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
// zlib's faster levels: the file a quarter larger (about 25 KB at 256 pixels), written in
// half the time, 3 ms instead of 6.
constexpr int PngQuality = 80;

// The framebuffer upright, opaque where an object was drawn (by its depth) and clear
// elsewhere.
QImage ReadCovered(int size, const std::vector<GLfloat>& depth) {
    QImage image(size, size, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    for (int y = 0; y < size; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < size; ++x)
            row[4 * x + 3] = depth[size_t(y) * size_t(size) + size_t(x)] < 1.0f ? 255 : 0;
    }
    return image.mirrored();
}

// Drawn once where the objects' hull points frame the scene and the drawing bears them out
// (it covers what they span); otherwise located by drawing first. Each object is drawn
// directly: for so few drawings, compiling display lists costs more than replaying saves.
std::optional<QImage> DrawThumbnail(TEglContext& gl, TEditorState& state, int size) {
    state.RenderMode = RenderTextured;
    const TDirectGeometry direct;
    if (const std::optional<TViewExtent> hulls = HullExtent(state)) {
        FrameExtent(state, *hulls);
        if (!gl.BindFramebuffer(size, size))
            return std::nullopt;
        DrawFramed(state, size);
        const std::vector<GLfloat> depth = ReadDepth(size);
        if (CoversExtent(state, depth, size, *hulls))
            return ReadCovered(size, depth);
    }
    FrameScene(gl, state, size);
    if (!gl.BindFramebuffer(size, size))
        return std::nullopt;
    DrawFramed(state, size);
    return ReadCovered(size, ReadDepth(size));
}
} // namespace

bool WriteThumbnail(TEglContext& gl, int size, const std::string& input, const std::string& output,
                    const std::string& textureStart, std::string& message) {
    size = std::clamp(size, 1, LargestThumbnail);
    const TCurrentGlContext current(gl.Id());
    std::unique_ptr<TEditorState> state = LoadOffscreenScene(input, textureStart, message);
    if (!state)
        return false;
    const std::optional<QImage> picture = DrawThumbnail(gl, *state, size);
    state.reset();
    DeleteReleasedGlNames();

    if (!picture) {
        message = "No framebuffer to draw " + input + " into";
        return false;
    }
    if (const auto failed = SaveImage(*picture, output, "PNG", TFlush::No, PngQuality)) {
        message = *failed;
        return false;
    }
    return true;
}
