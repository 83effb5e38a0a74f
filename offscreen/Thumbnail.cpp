// Thumbnails: the scene's extent in the view measured by feedback, the view box set around
// it, the objects drawn, and the pixels they cover made opaque.
#include "offscreen/Thumbnail.h"

#include "cg/GlName.h"
#include "cg/SafeFile.h"
#include "offscreen/EglContext.h"
#include "offscreen/OffscreenScene.h"
#include "render/ApplyView.h"
#include "render/RenderScene.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
// Half the side of the box measured in: anything farther out is clipped away in the view.
constexpr float MeasureExtent = 100000;
// The room left around the scene, as a part of the picture's side.
constexpr float Margin = 0.04f;

struct TExtent {
    float Left, Right, Bottom, Top;
};

// The box in view coordinates that holds every vertex the objects reach the rasteriser
// with; nothing for a scene that shows nothing.
std::optional<TExtent> MeasureScene(TEditorState& state) {
    state.ViewLeft = state.ViewBottom = -MeasureExtent;
    state.ViewRight = state.ViewTop = MeasureExtent;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyView(state, 1, 1); // window coordinates 0..1 across the box
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(size_t(1) << 20);
    GLint count = -1;
    while (count < 0 && buffer.size() <= (size_t(1) << 28)) {
        glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        DrawObjects(state, GL_RENDER, false);
        count = glRenderMode(GL_RENDER);
        if (count < 0)
            buffer.resize(buffer.size() * 4);
    }
    float x0 = 2, x1 = -1, y0 = 2, y1 = -1;
    for (GLint i = 0; i < count;) {
        const auto token = GLint(buffer[size_t(i++)]);
        int vertices = 0;
        if (token == GL_POLYGON_TOKEN)
            vertices = GLint(buffer[size_t(i++)]);
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            vertices = 2;
        else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                 token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN)
            vertices = 1;
        else if (token == GL_PASS_THROUGH_TOKEN)
            ++i;
        for (int v = 0; v < vertices; ++v, i += 2) {
            x0 = std::min(x0, buffer[size_t(i)]);
            x1 = std::max(x1, buffer[size_t(i)]);
            y0 = std::min(y0, buffer[size_t(i + 1)]);
            y1 = std::max(y1, buffer[size_t(i + 1)]);
        }
    }
    if (x1 < x0 || y1 < y0)
        return std::nullopt;
    const auto toView = [](float w) { return (2 * w - 1) * MeasureExtent; };
    return TExtent{toView(x0), toView(x1), toView(y0), toView(y1)};
}

// A square view box around the extent, with a margin.
void FrameExtent(TEditorState& state, const TExtent& e) {
    const float cx = (e.Left + e.Right) / 2, cy = (e.Bottom + e.Top) / 2;
    const float side = std::max({e.Right - e.Left, e.Top - e.Bottom, 1e-3f});
    const float half = side / 2 / (1 - 2 * Margin);
    state.ViewLeft = cx - half;
    state.ViewRight = cx + half;
    state.ViewBottom = cy - half;
    state.ViewTop = cy + half;
}

// The framebuffer upright, opaque where an object was drawn and clear elsewhere.
QImage ReadCovered(int size) {
    QImage image(size, size, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    std::vector<GLfloat> depth(size_t(size) * size_t(size));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    for (int y = 0; y < size; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < size; ++x)
            row[4 * x + 3] = depth[size_t(y) * size_t(size) + size_t(x)] < 1.0f ? 255 : 0;
    }
    return image.mirrored();
}

QImage DrawThumbnail(TEditorState& state, int size) {
    state.RenderMode = RenderTextured;
    if (const std::optional<TExtent> extent = MeasureScene(state))
        FrameExtent(state, *extent);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyView(state, size, size);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawObjects(state, GL_RENDER, false);
    return ReadCovered(size);
}
} // namespace

bool WriteThumbnail(TEglContext& gl, int size, const std::string& input, const std::string& output,
                    const std::string& textureStart, std::string& message) {
    size = std::clamp(size, 1, LargestThumbnail);
    const TCurrentGlContext current(gl.Id());
    std::unique_ptr<TEditorState> state = LoadOffscreenScene(input, textureStart, message);
    if (!state)
        return false;
    if (!gl.BindFramebuffer(size, size)) {
        message = "No framebuffer to draw " + input + " into";
        return false;
    }
    const QImage picture = DrawThumbnail(*state, size);
    state.reset();
    DeleteReleasedGlNames();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG") ||
        ReplaceFile(output, std::string_view(bytes.constData(), size_t(bytes.size())),
                    TFlush::No) != TReplaceResult::Replaced) {
        message = "Can't save to file " + output;
        return false;
    }
    return true;
}
