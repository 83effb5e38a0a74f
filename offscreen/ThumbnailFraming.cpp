// Framing a thumbnail: the scene's extent in the view, from the objects' hull points, from
// their shape boxes and the pixels a first drawing covers, or from feedback; the view box
// set around it; and whether a drawing bears the extent out.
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
// How many pixels short of a side of the hull points' extent a drawing may stop and still
// count as reaching it: at a sharp tip, the last pixel centres the shape covers lie short
// of its vertex.
constexpr float CoverSlack = 2;

TViewExtent ToView(float x0, float x1, float y0, float y1) {
    const auto toView = [](float w) { return (2 * w - 1) * MeasureExtent; };
    return TViewExtent{toView(x0), toView(x1), toView(y0), toView(y1)};
}

// The view on the measuring box, window coordinates 0..1 across it.
void LoadMeasuringView(TEditorState& state) {
    state.ViewLeft = state.ViewBottom = -MeasureExtent;
    state.ViewRight = state.ViewTop = MeasureExtent;
    LoadView(state, 1, 1);
}

// The box in view coordinates that holds every vertex the objects reach the rasteriser
// with; nothing for a scene that shows nothing.
std::optional<TViewExtent> MeasureScene(TEditorState& state) {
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

// An object's points in the measuring view: x and y in window coordinates, 0..1 across the
// measuring box, and depth from -1 at the near plane to 1 at the far one.
struct TPlacement {
    TViewExtent Extent{INFINITY, -INFINITY, INFINITY, -INFINITY};
    float Near = INFINITY, Far = -INFINITY;
};

// The points under the matrix (column-major, projection x object) of an orthographic view,
// where w stays 1.
TPlacement Place(const GLfloat m[16], const TShapePoints& points) {
    TPlacement placed;
    TViewExtent& e = placed.Extent;
    for (const TShapePoint& p : points) {
        const auto row = [&](int r) {
            return m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
        };
        const float x = (row(0) + 1) / 2, y = (row(1) + 1) / 2, z = row(2);
        e = {std::fmin(e.Left, x), std::fmax(e.Right, x), std::fmin(e.Bottom, y),
             std::fmax(e.Top, y)};
        placed.Near = std::fmin(placed.Near, z);
        placed.Far = std::fmax(placed.Far, z);
    }
    return placed;
}

TShapePoints Corners(const TGeometryBounds& box) {
    TShapePoints corners;
    for (int corner = 0; corner < 8; ++corner)
        corners.push_back({corner & 1 ? box.Max[0] : box.Min[0],
                           corner & 2 ? box.Max[1] : box.Min[1],
                           corner & 4 ? box.Max[2] : box.Min[2]});
    return corners;
}

bool Finite(const TViewExtent& e) {
    return std::isfinite(e.Left) && std::isfinite(e.Right) && std::isfinite(e.Bottom) &&
           std::isfinite(e.Top);
}

TViewExtent Union(const TViewExtent& a, const TViewExtent& b) {
    return {std::min(a.Left, b.Left), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom),
            std::max(a.Top, b.Top)};
}

// Places each object's points (what points gives for it) in the measuring view and hands
// them to take; stops with false as soon as either says false.
template <class TPoints, class TTake>
bool PlaceObjects(TEditorState& state, TPoints points, TTake take) {
    LoadMeasuringView(state);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    TShapePoints objectPoints;
    for (int i = 1; i <= state.ObjectCount; ++i) {
        if (!state.Objects[size_t(i)])
            continue;
        const TBaseObject& object = *state.Objects[size_t(i)];
        objectPoints.clear();
        if (!points(object, objectPoints))
            return false;
        glPushMatrix();
        glMultMatrixf(projection); // the modelview holds projection x object
        ApplyObjectTransform(object);
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glPopMatrix();
        if (!objectPoints.empty() && !take(Place(m, objectPoints)))
            return false;
    }
    return true;
}

// In view coordinates, the box around the corners of each object's ShapeBounds that reaches
// into the measuring box, cut to it (what lies beyond is clipped away in the view, as in
// MeasureScene); nothing when an object's box is not known or its corners not finite.
std::optional<std::vector<TViewExtent>> ShapeExtents(TEditorState& state) {
    std::vector<TViewExtent> extents;
    const auto corners = [](const TBaseObject& object, TShapePoints& points) {
        const TGeometryBounds box = object.ShapeBounds();
        points = Corners(box);
        return box.Known;
    };
    const auto take = [&extents](const TPlacement& placed) {
        const TViewExtent& e = placed.Extent;
        if (!Finite(e))
            return false;
        if (e.Right >= 0 && e.Left <= 1 && e.Top >= 0 && e.Bottom <= 1)
            extents.push_back(ToView(std::max(e.Left, 0.0f), std::min(e.Right, 1.0f),
                                     std::max(e.Bottom, 0.0f), std::min(e.Top, 1.0f)));
        return true;
    };
    if (!PlaceObjects(state, corners, take))
        return std::nullopt;
    return extents;
}

// The pixels covered in a framebuffer of side x side, by its depth: columns X0 to X1, rows
// Y0 to Y1 (from the bottom); nothing when none is.
struct TPixelBox {
    int X0, X1, Y0, Y1;
};

std::optional<TPixelBox> CoveredPixels(const std::vector<GLfloat>& depth, int side) {
    TPixelBox box{side, -1, side, -1};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (depth[size_t(y) * size_t(side) + size_t(x)] < 1.0f)
                box = {std::min(box.X0, x), std::max(box.X1, x), std::min(box.Y0, y),
                       std::max(box.Y1, y)};
    if (box.X1 < box.X0)
        return std::nullopt;
    return box;
}

// The box in view coordinates of the pixels the objects cover in the framebuffer of the given
// side, drawn with the current view box; nothing when they cover none. An edge may reach
// almost to the centre of the first pixel it did not cover, half a pixel beyond the last.
std::optional<TViewExtent> CoveredExtent(const TEditorState& state, int side) {
    const std::optional<TPixelBox> covered = CoveredPixels(ReadDepth(side), side);
    if (!covered)
        return std::nullopt;
    const float pixelX = (state.ViewRight - state.ViewLeft) / float(side);
    const float pixelY = (state.ViewTop - state.ViewBottom) / float(side);
    const auto edges = [](float low, float pixel, int first, int last) {
        return std::pair(low + (float(first) - 0.5f) * pixel, low + (float(last) + 1.5f) * pixel);
    };
    const auto [left, right] = edges(state.ViewLeft, pixelX, covered->X0, covered->X1);
    const auto [bottom, top] = edges(state.ViewBottom, pixelY, covered->Y0, covered->Y1);
    return TViewExtent{left, right, bottom, top};
}

// Where the scene lies in the view: framed first on the objects' shape boxes (larger than
// the shapes seen at a slant), then narrowed to the pixels a drawing framed so covers. A shape
// narrower than two pixels of that drawing may cover no pixel centre in it: its own box
// stands for it. Through feedback where a shape box is not known. Either way it draws into
// a framebuffer: without one the surfaceless context draws nothing, not even feedback.
std::optional<TViewExtent> LocateScene(TEglContext& gl, TEditorState& state, int size) {
    const int side = std::max(size, LeastLocatingSide);
    if (!gl.BindFramebuffer(side, side))
        return std::nullopt;
    const std::optional<std::vector<TViewExtent>> shapes = ShapeExtents(state);
    if (!shapes)
        return MeasureScene(state);
    if (shapes->empty())
        return std::nullopt;
    FrameExtent(state, std::accumulate(shapes->begin(), shapes->end(), shapes->front(), Union));
    DrawFramed(state, side);
    std::optional<TViewExtent> covered = CoveredExtent(state, side);
    const float pixel = (state.ViewRight - state.ViewLeft) / float(side);
    for (const TViewExtent& e : *shapes)
        if (e.Right - e.Left < 2 * pixel || e.Top - e.Bottom < 2 * pixel)
            covered = covered ? Union(*covered, e) : e;
    return covered;
}

} // namespace

// Out of the view volume: beyond the measuring box or the near or far plane.
std::optional<TViewExtent> HullExtent(TEditorState& state) {
    std::optional<TViewExtent> scene;
    const auto hull = [](const TBaseObject& object, TShapePoints& points) {
        return object.HullPoints(points);
    };
    const auto take = [&scene](const TPlacement& placed) {
        const TViewExtent& e = placed.Extent;
        // false for NaN too
        if (!(e.Left > 0 && e.Right < 1 && e.Bottom > 0 && e.Top < 1 && placed.Near > -1 &&
              placed.Far < 1))
            return false;
        scene = scene ? Union(*scene, e) : e;
        return true;
    };
    if (!PlaceObjects(state, hull, take) || !scene)
        return std::nullopt;
    return ToView(scene->Left, scene->Right, scene->Bottom, scene->Top);
}

void FrameExtent(TEditorState& state, const TViewExtent& e) {
    const float cx = (e.Left + e.Right) / 2, cy = (e.Bottom + e.Top) / 2;
    const float side = std::max({e.Right - e.Left, e.Top - e.Bottom, 1e-3f});
    const float half = side / 2 / (1 - 2 * Margin);
    state.ViewLeft = cx - half;
    state.ViewRight = cx + half;
    state.ViewBottom = cy - half;
    state.ViewTop = cy + half;
}

bool CoversExtent(const TEditorState& state, const std::vector<GLfloat>& depth, int side,
                  const TViewExtent& e) {
    const std::optional<TPixelBox> covered = CoveredPixels(depth, side);
    if (!covered)
        return false;
    // Where the extent's sides fall, in pixels from the framebuffer's left and bottom edges.
    const auto at = [side](float v, float low, float high) {
        return (v - low) / (high - low) * float(side);
    };
    // A pixel is covered when its centre is: the first and last centres lie inside the
    // extent, each within a pixel of its side, and up to CoverSlack more short of it. Half a
    // pixel is left for rounding.
    const auto spans = [](float from, float to, int first, int last) {
        const float firstCentre = float(first) + 0.5f, lastCentre = float(last) + 0.5f;
        return firstCentre > from - 0.5f && firstCentre <= from + 1 + CoverSlack &&
               lastCentre < to + 0.5f && lastCentre >= to - 1 - CoverSlack;
    };
    return spans(at(e.Left, state.ViewLeft, state.ViewRight),
                 at(e.Right, state.ViewLeft, state.ViewRight), covered->X0, covered->X1) &&
           spans(at(e.Bottom, state.ViewBottom, state.ViewTop),
                 at(e.Top, state.ViewBottom, state.ViewTop), covered->Y0, covered->Y1);
}

void FrameScene(TEglContext& gl, TEditorState& state, int size) {
    if (state.ObjectCount > 0)
        if (const std::optional<TViewExtent> extent = LocateScene(gl, state, size))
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
