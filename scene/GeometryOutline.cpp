// Capturing an object's outline through GL feedback.
#include "scene/GeometryOutline.h"

#include "scene/GeometryFeedback.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace {

// Values of a vertex in GL_3D_COLOR_TEXTURE feedback: window x, y, z, RGBA, s, t, r, q.
constexpr size_t LitVertexValues = 11;
constexpr size_t PlainVertexValues = 2; // GL_2D: window x, y

// The lines of a feedback run, each as its two vertices' values; false when it holds
// anything but lines (a point, a filled polygon).
bool Lines(const std::vector<GLfloat>& values, size_t vertexValues,
           std::vector<const GLfloat*>& ends) {
    ends.clear();
    for (size_t at = 0; at < values.size();) {
        const GLenum token = GLenum(values[at++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++at;
            continue;
        }
        if ((token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) ||
            at + 2 * vertexValues > values.size())
            return false;
        ends.push_back(&values[at]);
        ends.push_back(&values[at + vertexValues]);
        at += 2 * vertexValues;
    }
    return true;
}

// An edge's key: the bits of both ends, the smaller first, so that either way round is
// the same edge.
using TEdgeKey = std::array<uint32_t, 6>;
struct TEdgeHash {
    size_t operator()(const TEdgeKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t b : k)
            h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};

TEdgeKey KeyOf(const TOutlineVertex& a, const TOutlineVertex& b) {
    std::array<uint32_t, 3> p, q;
    std::memcpy(p.data(), a.Position, sizeof p);
    std::memcpy(q.data(), b.Position, sizeof q);
    if (q < p)
        std::swap(p, q);
    return {p[0], p[1], p[2], q[0], q[1], q[2]};
}

// The lit run reports the normal as texture coordinates: the normal map generates them
// from the eye normal, which the identity modelview leaves in the object's frame. Mesa
// generates coordinates only for a unit with a complete texture: the caller binds one.
void GenerateNormalsAsTexCoords(GLuint texture) {
    glDisable(GL_NORMALIZE);
    glDisable(GL_RESCALE_NORMAL);
    for (GLenum coord : {GL_S, GL_T, GL_R})
        glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
        glEnable(gen);
    glDisable(GL_TEXTURE_GEN_Q);
    const GLubyte white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
}

// Pairs the two runs' vertices: x, y and the normal from the first, z from the second
// (fed back on window x, as exact as the others). False when the runs disagree.
bool Merge(const std::vector<const GLfloat*>& xy, const std::vector<const GLfloat*>& zy,
           std::vector<TOutlineVertex>& vertices) {
    if (xy.size() != zy.size())
        return false;
    vertices.resize(xy.size());
    for (size_t i = 0; i < xy.size(); ++i) {
        if (xy[i][1] != zy[i][1])
            return false;
        TOutlineVertex& v = vertices[i];
        // + 0.0f: -0 and 0 are one position
        v.Position[0] = xy[i][0] * FeedbackReach + 0.0f;
        v.Position[1] = xy[i][1] * FeedbackReach + 0.0f;
        v.Position[2] = zy[i][0] * FeedbackReach + 0.0f;
        for (int k = 0; k < 3; ++k) {
            if (!(std::fabs(v.Position[k]) < FeedbackReach))
                return false; // cut by the clip volume
            v.Normal[k] = xy[i][7 + k];
        }
    }
    return true;
}

} // namespace

bool CaptureOutline(TBaseObject& object, TGeometryOutline& outline) {
    outline.Ends.clear();
    std::vector<GLfloat> litValues, plainValues;
    std::vector<const GLfloat*> xy, zy;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    bool fed = false;
    {
        TGeometryFeedback feedback;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        GenerateNormalsAsTexCoords(texture);
        fed = feedback.Run(object, 0, 1, GL_3D_COLOR_TEXTURE, litValues);
        glGetFloatv(GL_MODELVIEW_MATRIX, outline.Matrix);
        glGetFloatv(GL_CURRENT_NORMAL, outline.Normal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, outline.TexCoord);
        glGetIntegerv(GL_FRONT_FACE, &outline.FrontFace);
        fed = fed && feedback.Run(object, 2, 1, GL_2D, plainValues);
    }
    glDeleteTextures(1, &texture);
    if (!fed)
        return false;
    std::vector<TOutlineVertex> vertices;
    if (!Lines(litValues, LitVertexValues, xy) || !Lines(plainValues, PlainVertexValues, zy) ||
        !Merge(xy, zy, vertices))
        return false;
    // The first drawing of an edge is the one the depth test keeps where both draw.
    std::unordered_set<TEdgeKey, TEdgeHash> seen;
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        if (seen.insert(KeyOf(vertices[i], vertices[i + 1])).second) {
            outline.Ends.push_back(vertices[i]);
            outline.Ends.push_back(vertices[i + 1]);
        }
    }
    return true;
}

void EmitOutline(const TGeometryOutline& outline) {
    glBegin(GL_LINES);
    for (const TOutlineVertex& v : outline.Ends) {
        glNormal3fv(v.Normal);
        glVertex3fv(v.Position);
    }
    glEnd();
    glNormal3fv(outline.Normal);
    glTexCoord4fv(outline.TexCoord);
    glFrontFace(GLenum(outline.FrontFace));
    static const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (std::memcmp(outline.Matrix, identity, sizeof identity) != 0)
        glMultMatrixf(outline.Matrix);
}
