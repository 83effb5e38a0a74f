// Framing a thumbnail: the scene's extent in the view, from the objects' shape boxes and
// the pixels a first drawing covers, or from feedback; the view box set around it.
#include "offscreen/ThumbnailFraming.h"

#include "offscreen/EglContext.h"
#include "render/ApplyView.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace {
// The side of the first drawing at least, so that small thumbnails are framed as closely.
constexpr int LeastLocatingSide = 256;
// Half the side of the box measured in: anything farther out is clipped away in the view.
constexpr float MeasureExtent = 100000;
// The room left around the scene, as a part of the picture's side.
constexpr float Margin = 0.04f;

struct TExtent {
    float Left, Right, Bottom, Top;
};

TExtent ToView(float x0, float x1, float y0, float y1) {
    const auto toView = [](float w) { return (2 * w - 1) * MeasureExtent; };
    return TExtent{toView(x0), toView(x1), toView(y0), toView(y1)};
}

// The view on the measuring box, window coordinates 0..1 across it.
void LoadMeasuringView(TEditorState& state) {
    state.ViewLeft = state.ViewBottom = -MeasureExtent;
    state.ViewRight = state.ViewTop = MeasureExtent;
    LoadView(state, 1, 1);
}

// The box in view coordinates that holds every vertex the objects reach the rasteriser
// with; nothing for a scene that shows nothing.
std::optional<TExtent> MeasureScene(TEditorState& state) {
    LoadMeasuringView(state);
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
    return ToView(x0, x1, y0, y1);
}

// The extent of the box's corners under the matrix (column-major, projection x object) in
// window coordinates, 0..1 across the measuring box.
TExtent CornersExtent(const GLfloat m[16], const TGeometryBounds& box) {
    TExtent e{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int corner = 0; corner < 8; ++corner) {
        const float p[3] = {corner & 1 ? box.Max[0] : box.Min[0],
                            corner & 2 ? box.Max[1] : box.Min[1],
                            corner & 4 ? box.Max[2] : box.Min[2]};
        // An orthographic view: w stays 1.
        const float x = (m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12] + 1) / 2;
        const float y = (m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13] + 1) / 2;
        e = {std::fmin(e.Left, x), std::fmax(e.Right, x), std::fmin(e.Bottom, y),
             std::fmax(e.Top, y)};
    }
    return e;
}

TExtent Union(const TExtent& a, const TExtent& b) {
    return {std::min(a.Left, b.Left), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom),
            std::max(a.Top, b.Top)};
}

// In view coordinates, the box around the corners of each object's ShapeBounds that reaches
// into the measuring box, cut to it (what lies beyond is clipped away in the view, as in
// MeasureScene); nothing when an object's box is not known or its corners not finite.
std::optional<std::vector<TExtent>> ShapeExtents(TEditorState& state) {
    LoadMeasuringView(state);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    std::vector<TExtent> extents;
    for (int i = 1; i <= state.ObjectCount; ++i) {
        if (!state.Objects[size_t(i)])
            continue;
        const TBaseObject& object = *state.Objects[size_t(i)];
        const TGeometryBounds box = object.ShapeBounds();
        if (!box.Known)
            return std::nullopt;
        glPushMatrix();
        glMultMatrixf(projection); // the modelview holds projection x object
        ApplyObjectTransform(object);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glPopMatrix();
        const TExtent e = CornersExtent(m, box);
        if (!(std::isfinite(e.Left) && std::isfinite(e.Right) && std::isfinite(e.Bottom) &&
              std::isfinite(e.Top)))
            return std::nullopt;
        if (e.Right >= 0 && e.Left <= 1 && e.Top >= 0 && e.Bottom <= 1)
            extents.push_back(ToView(std::max(e.Left, 0.0f), std::min(e.Right, 1.0f),
                                     std::max(e.Bottom, 0.0f), std::min(e.Top, 1.0f)));
    }
    return extents;
}

// The box in view coordinates of the pixels the objects cover in the framebuffer of the given
// side, drawn with the current view box; nothing when they cover none. An edge may reach
// almost to the centre of the first pixel it did not cover, half a pixel beyond the last.
std::optional<TExtent> CoveredExtent(const TEditorState& state, int side) {
    const std::vector<GLfloat> depth = ReadDepth(side);
    int x0 = side, x1 = -1, y0 = side, y1 = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (depth[size_t(y) * size_t(side) + size_t(x)] < 1.0f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < x0)
        return std::nullopt;
    const float pixelX = (state.ViewRight - state.ViewLeft) / float(side);
    const float pixelY = (state.ViewTop - state.ViewBottom) / float(side);
    const auto edges = [](float low, float pixel, int first, int last) {
        return std::pair(low + (float(first) - 0.5f) * pixel, low + (float(last) + 1.5f) * pixel);
    };
    const auto [left, right] = edges(state.ViewLeft, pixelX, x0, x1);
    const auto [bottom, top] = edges(state.ViewBottom, pixelY, y0, y1);
    return TExtent{left, right, bottom, top};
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

// Where the scene lies in the view: framed first on the objects' shape boxes (larger than
// the shapes seen at a slant), then narrowed to the pixels a drawing framed so covers. A shape
// narrower than two pixels of that drawing may cover no pixel centre in it: its own box
// stands for it. Through feedback where a shape box is not known. Either way it draws into
// a framebuffer: without one the surfaceless context draws nothing, not even feedback.
std::optional<TExtent> LocateScene(TEglContext& gl, TEditorState& state, int size) {
    const int side = std::max(size, LeastLocatingSide);
    if (!gl.BindFramebuffer(side, side))
        return std::nullopt;
    const std::optional<std::vector<TExtent>> shapes = ShapeExtents(state);
    if (!shapes)
        return MeasureScene(state);
    if (shapes->empty())
        return std::nullopt;
    FrameExtent(state, std::accumulate(shapes->begin(), shapes->end(), shapes->front(), Union));
    DrawFramed(state, side);
    std::optional<TExtent> covered = CoveredExtent(state, side);
    const float pixel = (state.ViewRight - state.ViewLeft) / float(side);
    for (const TExtent& e : *shapes)
        if (e.Right - e.Left < 2 * pixel || e.Top - e.Bottom < 2 * pixel)
            covered = covered ? Union(*covered, e) : e;
    return covered;
}

} // namespace

void FrameScene(TEglContext& gl, TEditorState& state, int size) {
    if (state.ObjectCount > 0)
        if (const std::optional<TExtent> extent = LocateScene(gl, state, size))
            FrameExtent(state, *extent);
}

void DrawFramed(TEditorState& state, int side) {
    LoadView(state, side, side);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawObjects(state, GL_RENDER, false);
}

std::vector<GLfloat> ReadDepth(int side) {
    std::vector<GLfloat> depth(size_t(side) * size_t(side));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}
