// Records the GLUT solid meshes that the primitives and handles draw, as scene/GlutSolidMeshes.cpp.
// The GL array calls are intercepted, so nothing is drawn and no context is needed, but
// glutInit wants a display. Build and run by hand:
//   g++ -std=c++20 scripts/record-glut-solids.cpp -o /tmp/record -lglut -lGL
//   xvfb-run -a /tmp/record > scene/GlutSolidMeshes.cpp && clang-format -i
//   scene/GlutSolidMeshes.cpp
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// One intercepted draw call: the primitive mode and a range, of vertices for glDrawArrays or of
// positions in Indices for glDrawElements.
struct TCall {
    GLenum Mode;
    int First, Count;
};

// The last pointers GLUT passed to the gl*Pointer calls. They point into GLUT's own arrays, which
// may be freed once the draw returns. Record sets them to null before each draw, so a null
// TexCoords afterwards means the mesh has no texture coordinates.
const float* Vertices;
const float* Normals;
const float* TexCoords;
// The current mesh's draws in call order, printed as its Draws table.
std::vector<TCall> Calls;
// Copied at each draw: GLUT frees the arrays of a sphere or a scaled cube when it returns.
std::vector<float> Copied;
// The indices of every glDrawElements call of the current mesh, appended in order; each call's
// First is its offset in here.
std::vector<GLushort> Indices;
// One past the highest vertex any draw of the current mesh has used: how many vertices
// CopyVertices copies and Record prints.
int VertexCount = 0;

// A float literal that reads back as the same float.
std::string Literal(float f) {
    // Nine significant digits are enough for any float to read back unchanged, e.g. 0.1f prints as
    // 0.100000001.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", f);
    std::string literal = text;
    // A whole number such as 2 prints as "2", and "2f" is no C++ literal; "2.0f" is. Forms with an
    // exponent, such as "1e-05f", are already valid.
    if (literal.find_first_of(".e") == std::string::npos)
        literal += ".0";
    return literal + "f";
}

// Runs one GLUT draw with the recorded state cleared, then prints it as C++: the interleaved
// vertex array, an index array if any draw used indices, the draw table and a TGlutMesh tying them
// together, each prefixed with name.
void Record(const char* name, void (*draw)()) {
    Vertices = Normals = TexCoords = nullptr;
    Calls.clear();
    Indices.clear();
    VertexCount = 0;
    // The draw reaches the GL functions defined below, which fill Calls, Indices, VertexCount and
    // Copied.
    draw();
    std::printf("const float %sVertices[] = {\n", name);
    for (int i = 0; i < VertexCount; ++i) {
        // Eight floats per vertex when textured (position, normal, texture coordinates), otherwise
        // six; the same layout CopyVertices builds.
        const int perVertex = TexCoords ? 8 : 6;
        for (int f = 0; f < perVertex; ++f)
            std::printf("%s, ", Literal(Copied[size_t(i * perVertex + f)]).c_str());
        std::printf("\n");
    }
    std::printf("};\n");
    // A mesh drawn only with glDrawArrays has no index array, and its mesh gets nullptr instead.
    if (!Indices.empty()) {
        std::printf("const GLushort %sIndices[] = {\n", name);
        for (GLushort i : Indices)
            std::printf("%u,", i);
        std::printf("\n};\n");
    }
    std::printf("const TGlutDraw %sDraws[] = {\n", name);
    for (const TCall& c : Calls)
        std::printf("{%u, %d, %d},\n", c.Mode, c.First, c.Count);
    std::printf("};\n");
    // The temporary std::string for the index array's name lives until the end of this full
    // expression, so its c_str() is still valid inside printf.
    std::printf("const TGlutMesh %sMesh = {%sVertices, %s, %s, %sDraws, %zu};\n\n", name, name,
                TexCoords ? "true" : "false",
                Indices.empty() ? "nullptr" : (std::string(name) + "Indices").c_str(), name,
                Calls.size());
}

// These wrappers give Record the plain void() signature it takes, fixing each solid's size and
// subdivisions.
void Sphere() {
    glutSolidSphere(0.0125, 8, 8);
}
void Cube() {
    glutSolidCube(0.025);
}
void Teapot() {
    glutSolidTeapot(1.0);
}
// Rebuilds Copied from scratch at every draw call, while GLUT's arrays are still alive: for each
// of the first VertexCount vertices, its position, its normal and, if textured, its texture
// coordinates, read as tightly packed floats.
void CopyVertices() {
    Copied.clear();
    for (int i = 0; i < VertexCount; ++i) {
        Copied.insert(Copied.end(), Vertices + 3 * i, Vertices + 3 * i + 3);
        Copied.insert(Copied.end(), Normals + 3 * i, Normals + 3 * i + 3);
        if (TexCoords)
            Copied.insert(Copied.end(), TexCoords + 2 * i, TexCoords + 2 * i + 2);
    }
}
} // namespace

extern "C" {
// Defined with C linkage under the GL names, so GLUT's calls land here instead of in a context;
// stride and type are ignored.
void glVertexPointer(GLint, GLenum, GLsizei, const void* p) {
    Vertices = static_cast<const float*>(p);
}
void glNormalPointer(GLenum, GLsizei, const void* p) {
    Normals = static_cast<const float*>(p);
}
void glTexCoordPointer(GLint, GLenum, GLsizei, const void* p) {
    TexCoords = static_cast<const float*>(p);
}
// The vertex count covers the furthest range drawn so far, e.g. first 0 and count 24 give 24.
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    Calls.push_back({mode, first, count});
    VertexCount = std::max(VertexCount, first + count);
    CopyVertices();
}
// The index type argument is ignored and the indices are read as GLushort. Each call records where
// its indices start in Indices, so two calls of 6 give {0, 6} and {6, 6}.
void glDrawElements(GLenum mode, GLsizei count, GLenum, const void* indices) {
    const auto* first = static_cast<const GLushort*>(indices);
    Calls.push_back({mode, int(Indices.size()), count});
    Indices.insert(Indices.end(), first, first + count);
    // The vertex count is one past the largest index recorded so far.
    for (GLushort i : Indices)
        VertexCount = std::max(VertexCount, i + 1);
    CopyVertices();
}
}

// glutInit needs a display even though nothing is drawn. The output holds the meshes in an
// anonymous namespace, followed by one accessor per mesh; the list of names must match the Record
// calls.
int main(int argc, char** argv) {
    glutInit(&argc, argv);
    std::printf("// The GLUT solid meshes, recorded by scripts/record-glut-solids.cpp: per vertex\n"
                "// the position, the normal and, where textured, the texture coordinates.\n"
                "#include \"scene/GlutSolidMeshes.h\"\n\nnamespace {\n");
    Record("Tetrahedron", glutSolidTetrahedron);
    Record("Octahedron", glutSolidOctahedron);
    Record("Icosahedron", glutSolidIcosahedron);
    Record("Dodecahedron", glutSolidDodecahedron);
    Record("Teapot", Teapot);
    Record("HandleSphere", Sphere);
    Record("HandleCube", Cube);
    std::printf("} // namespace\n\n");
    for (const char* name : {"Tetrahedron", "Octahedron", "Icosahedron", "Dodecahedron", "Teapot",
                             "HandleSphere", "HandleCube"})
        std::printf("const TGlutMesh& Glut%sMesh() {\n    return %sMesh;\n}\n", name, name);
    return 0;
}
