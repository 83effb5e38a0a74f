// Captures the vertices that a drawing routine sends, through OpenGL's feedback mode.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

struct FeedbackVertex {
    float X, Y, Z;    // window coordinates
    float R, G, B, A; // colour, lit when lighting is on
    float S, T;       // texture coordinates

    bool operator==(const FeedbackVertex&) const = default;
};

struct FeedbackResult {
    std::vector<FeedbackVertex> Vertices;
    // The polygons, each with its vertices in the order they wind.
    std::vector<std::vector<FeedbackVertex>> Faces;
    int Polygons = 0;
    bool Overflow = false;
};

// Each vertex of GL_3D_COLOR_TEXTURE in RGBA mode is 3 + 4 + 4 floats.
inline FeedbackResult CaptureFeedback(const std::function<void()>& draw,
                                      size_t capacity = 1 << 20) {
    std::vector<GLfloat> buffer(capacity);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    FeedbackResult result;
    result.Overflow = count < 0;
    for (GLint i = 0; i < count;) {
        const auto token = GLint(buffer[size_t(i++)]);
        int vertices = 0;
        const bool polygon = token == GL_POLYGON_TOKEN;
        if (polygon) {
            vertices = GLint(buffer[size_t(i++)]);
            ++result.Polygons;
            result.Faces.emplace_back();
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertices = 2;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            vertices = 1;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        for (int v = 0; v < vertices; ++v, i += 11) {
            const GLfloat* p = &buffer[size_t(i)];
            const FeedbackVertex vertex{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]};
            result.Vertices.push_back(vertex);
            if (polygon)
                result.Faces.back().push_back(vertex);
        }
    }
    return result;
}
