// Drawing of the recorded GLUT solid meshes through client-side vertex arrays.
#include "scene/GlutSolidMeshes.h"

#include <algorithm>
#include <cmath>

void DrawGlutMesh(const TGlutMesh& mesh) {
    // Each vertex is 6 floats, or 8 with texture coordinates, so the stride is 24 or 32 bytes.
    const GLsizei stride = GLsizei((mesh.Textured ? 8 : 6) * sizeof(float));
    // This saves the array enables and pointers, and the pop at the end puts back whatever the
    // caller had.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, mesh.Vertices);
    // Normals start 3 floats into each vertex, and texture coordinates start 6 floats in.
    glNormalPointer(GL_FLOAT, stride, mesh.Vertices + 3);
    if (mesh.Textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, mesh.Vertices + 6);
    }
    for (int i = 0; i < mesh.DrawCount; ++i) {
        const TGlutDraw& d = mesh.Draws[i];
        // With indices, First counts into the index array; without them, it counts vertices.
        if (mesh.Indices)
            glDrawElements(d.Mode, d.Count, GL_UNSIGNED_SHORT, mesh.Indices + d.First);
        else
            glDrawArrays(d.Mode, d.First, d.Count);
    }
    glPopClientAttrib();
}

TGeometryBounds GlutMeshBounds(const TGlutMesh& mesh) {
    // The box is built from the same deduplicated points that the hull uses.
    return PointsBounds(GlutMeshPoints(mesh));
}

TShapePoints GlutMeshPoints(const TGlutMesh& mesh) {
    const int stride = mesh.Textured ? 8 : 6;
    TShapePoints points;
    for (int i = 0; i < mesh.DrawCount; ++i) {
        const TGlutDraw& d = mesh.Draws[i];
        for (int k = d.First; k < d.First + d.Count; ++k) {
            // A vertex number times the stride in floats reaches that vertex's position, which is
            // its first three floats.
            const float* p = mesh.Vertices + (mesh.Indices ? mesh.Indices[k] : k) * stride;
            points.push_back({p[0], p[1], p[2]});
        }
    }
    // Sorting puts equal points side by side, so unique can drop the repeats, and each point
    // shared by several draws is kept once.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}
