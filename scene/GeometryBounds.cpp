// Measuring an object's geometry through GL feedback.
#include "scene/GeometryBounds.h"

#include "scene/BaseObject.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {
// The clip w of every vertex: coordinates are divided by a power of two, exactly, and
// anything up to 2^40 in size stays inside the clip volume.
constexpr float Reach = 1099511627776.0f;
// 8 million values, 32 MB: a denser shape is left unmeasured.
constexpr size_t MaxFeedbackValues = size_t(1) << 23;

// The window (x, y) of every vertex fed back, with the projection putting object axis
// first on x and second on y; false when the geometry did not fit.
bool FeedBackAxes(TBaseObject& object, int first, int second, std::vector<GLfloat>& values) {
    GLfloat projection[16] = {};
    projection[first * 4] = 1;      // object axis first -> clip x
    projection[second * 4 + 1] = 1; // object axis second -> clip y
    projection[15] = Reach;
    for (size_t size = size_t(1) << 16; size <= MaxFeedbackValues; size *= 4) {
        values.assign(size, 0);
        glFeedbackBuffer(GLsizei(size), GL_2D, values.data());
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        object.DrawGeometry();
        const GLint count = glRenderMode(GL_RENDER);
        if (count >= 0) {
            values.resize(size_t(count));
            return true;
        }
    }
    return false;
}

// Widens the box on two axes by every vertex of the feedback; false when a vertex lies
// on or beyond the clip volume's edge, where the geometry was cut.
bool Widen(const std::vector<GLfloat>& values, int first, int second, TGeometryBounds& box) {
    size_t at = 0;
    auto vertices = [&](size_t n) {
        for (size_t k = 0; k < n && at + 1 < values.size(); ++k, at += 2) {
            const float v[2] = {values[at] * Reach, values[at + 1] * Reach};
            const int axis[2] = {first, second};
            for (int i = 0; i < 2; ++i) {
                if (!(std::fabs(v[i]) < Reach))
                    return false;
                box.Min[axis[i]] = std::fmin(box.Min[axis[i]], v[i]);
                box.Max[axis[i]] = std::fmax(box.Max[axis[i]], v[i]);
            }
        }
        return true;
    };
    while (at < values.size()) {
        const GLenum token = GLenum(values[at++]);
        size_t n = 1;
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            n = 2;
        else if (token == GL_POLYGON_TOKEN && at < values.size())
            n = size_t(values[at++]);
        else if (token == GL_PASS_THROUGH_TOKEN) {
            ++at;
            continue;
        }
        if (!vertices(n))
            return false;
    }
    return true;
}
} // namespace

TGeometryBounds MeasureGeometry(TBaseObject& object) {
    TGeometryBounds box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = INFINITY;
        box.Max[i] = -INFINITY;
    }
    glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glViewport(-1, -1, 2, 2); // window coordinates are the normalised ones
    std::vector<GLfloat> values;
    box.Known = FeedBackAxes(object, 0, 1, values) && Widen(values, 0, 1, box) &&
                FeedBackAxes(object, 2, 1, values) && Widen(values, 2, 1, box);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return box;
}
