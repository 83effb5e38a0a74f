#include "render/RenderScene.h"

#include "cg/CgTexture.h"
#include "cg/GlName.h"
#include "scene/BaseObject.h"
#include "scene/GlutSolidMeshes.h"

namespace {

const TCGRGBA Black{0, 0, 0, 0};
const TCGRGBA Magenta{1, 0, 1, 0};
const float GridGrey = 0.6941177f;

struct THandle {
    int Code;
    bool Corner; // corner handles are spheres, edge handles cubes
    float X, Y, Z;
};

// Edge midpoints of the bottom and top faces, then the eight corners, in drawing order.
const THandle Handles[] = {
    {8, false, 0.5f, 0, 0},  {9, false, 0.5f, 0, 1},  {10, false, 0, 0.5f, 1},
    {11, false, 0, 0.5f, 0}, {12, false, 0.5f, 1, 0}, {13, false, 0.5f, 1, 1},
    {14, false, 1, 0.5f, 1}, {15, false, 1, 0.5f, 0}, {16, true, 1, 0, 0},
    {17, true, 1, 0, 1},     {18, true, 1, 1, 1},     {19, true, 1, 1, 0},
    {20, true, 0, 1, 0},     {21, true, 0, 1, 1},     {22, true, 0, 0, 1},
    {23, true, 0, 0, 0},
};

void SetFrontMaterial(const TCGRGBA& c) {
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, &c.R);
}

// A selection pass writes no pixels: it never textures.
bool DrawsTexture(const TEditorState& state, const TBaseObject& obj, GLenum mode) {
    return mode == GL_RENDER && state.RenderMode == RenderTextured && obj.Data.Textured &&
           obj.Texture;
}

// Polygon mode, material and texture of the body for the current render mode.
void BeginBody(const TEditorState& state, TBaseObject& obj, GLenum mode) {
    switch (state.RenderMode) {
    case RenderWireframe:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, &Black.R);
        break;
    case RenderLitWireframe:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        break;
    default:
        glPolygonMode(GL_FRONT, GL_FILL);
        if (DrawsTexture(state, obj, mode))
            obj.Texture->Enable();
        break;
    }
}

// Whether the object's box lies wholly beyond one side of the clip volume, under the
// matrices loaded now: in a selection pass with the pick region's projection, its
// geometry cannot hit. The box is widened a little so that rounding never hides a hit.
bool OutsideClipVolume(const TGeometryBounds& box) {
    if (!box.Known)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!(box.Min[i] <= box.Max[i]))
            return true; // the object draws nothing
    float p[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    float lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        const float pad = (box.Max[i] - box.Min[i]) * 0.01f + 0.001f;
        lo[i] = box.Min[i] - pad;
        hi[i] = box.Max[i] + pad;
    }
    int outside[6] = {};
    for (int c = 0; c < 8; ++c) {
        const float v[4] = {(c & 1) ? hi[0] : lo[0], (c & 2) ? hi[1] : lo[1],
                            (c & 4) ? hi[2] : lo[2], 1};
        float eye[4], clip[4];
        for (int r = 0; r < 4; ++r)
            eye[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
        for (int r = 0; r < 4; ++r)
            clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
        for (int a = 0; a < 3; ++a) {
            outside[2 * a] += clip[a] > clip[3];
            outside[2 * a + 1] += clip[a] < -clip[3];
        }
    }
    for (int k : outside)
        if (k == 8)
            return true;
    return false;
}

} // namespace

void ApplyObjectTransform(const TBaseObject& obj) {
    const TObjectData& d = obj.Data;
    glTranslatef(d.Position.x, d.Position.y, d.Position.z);
    glRotatef(d.Rotation.x, 1, 0, 0);
    glRotatef(d.Rotation.y, 0, 1, 0);
    glRotatef(d.Rotation.z, 0, 0, 1);
    glScalef(d.Size.x, d.Size.y, d.Size.z);
}

void SetupLights(TEditorState& state) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    state.LightPosition = {400, 200, 500, 1};
    state.LightAmbient = {0.3f, 0.3f, 0.3f, 1};
    state.LightDiffuse = {0.85f, 0.85f, 0.85f, 1};
    state.LightSpecular = {0.05f, 0.05f, 0.05f, 1};

    // The position is sent under the identity, so the light does not turn with the scene.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    state.SceneLight = std::make_unique<TCGLight>(GL_LIGHT0);
    state.SceneLight->SetPosition(state.LightPosition);
    state.SceneLight->SetAmbient(state.LightAmbient);
    state.SceneLight->SetDiffuse(state.LightDiffuse);
    state.SceneLight->SetSpecular(state.LightSpecular);
    state.SceneLight->SetInfinite(false);
    glPopMatrix();
}

void RenderScene(const TEditorState& state, GLenum mode) {
    const bool selecting = mode == GL_SELECT;
    // A selection pass must leave the picture on screen as it is: no clear.
    if (!selecting) {
        glClearColor(state.ClearColor.R, state.ClearColor.G, state.ClearColor.B, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(float(state.SceneRotation), 0, 0, 1);

    if (!selecting && state.ShowWorldAxes)
        DrawWorldAxes(state);
    if (!selecting && state.ShowGrid)
        DrawGrid(state);

    DrawObjects(state, mode, true);
}

void DrawObjects(const TEditorState& state, GLenum mode, bool markSelection) {
    DeleteReleasedGlNames();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (state.SceneLight)
        state.SceneLight->Enable();
    for (int i = 1; i <= state.ObjectCount; ++i) {
        if (state.Objects[i])
            DrawObject(state, *state.Objects[i], mode, i + ObjectNameBase,
                       markSelection && i == state.SelectedIndex);
    }
    if (state.SceneLight)
        state.SceneLight->Disable();
    glPopAttrib();
    glFinish();
}

void DrawWorldAxes(const TEditorState& state) {
    const float e = state.AxisLength;
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(e, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, e, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, e);
    glEnd();
}

void DrawGrid(const TEditorState& state) {
    if (state.GridSize <= 0)
        return;
    glColor3f(GridGrey, GridGrey, GridGrey);
    // Single precision on purpose: the line count follows from these roundings.
    const float step = 1.0f / float(state.GridSize);
    const float limit = state.AxisLength * step;
    const float q = limit / step;
    glBegin(GL_LINES);
    for (int k = 0; float(k) < limit; ++k) {
        const float p = float(k) / step;
        glVertex2f(p, -q);
        glVertex2f(p, q);
        glVertex2f(-p, -q);
        glVertex2f(-p, q);
        glVertex2f(-q, p);
        glVertex2f(q, p);
        glVertex2f(-q, -p);
        glVertex2f(q, -p);
    }
    glEnd();
}

void DrawObject(const TEditorState& state, TBaseObject& obj, GLenum mode, int name, bool selected) {
    SetFrontMaterial(obj.Data.Colour);
    glPushMatrix();
    ApplyObjectTransform(obj);
    if (mode == GL_SELECT) {
        // Only objects that can hit are drawn; the selected one carries its handles.
        if (!selected && OutsideClipVolume(obj.ShapeBounds())) {
            glPopMatrix();
            return;
        }
        glLoadName(GLuint(name));
    }
    BeginBody(state, obj, mode);
    if (state.RenderMode == RenderWireframe || state.RenderMode == RenderLitWireframe)
        obj.DrawCachedOutline();
    else
        obj.DrawCachedGeometry();
    if (DrawsTexture(state, obj, mode))
        DisableTexturing();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Axis lines and handles are drawn in the frame the geometry leaves behind.
    if (selected) {
        if (state.ShowObjectAxes)
            DrawObjectAxes();
        DrawHandles(mode);
    }
    glPopMatrix();
}

void DrawHandles(GLenum mode) {
    SetFrontMaterial(Magenta);
    glPushMatrix();
    for (const THandle& h : Handles) {
        glPushMatrix();
        glTranslatef(h.X, h.Y, h.Z);
        if (mode == GL_SELECT)
            glLoadName(GLuint(h.Code));
        if (h.Corner)
            DrawGlutMesh(GlutHandleSphereMesh());
        else
            DrawGlutMesh(GlutHandleCubeMesh());
        glPopMatrix();
    }
    glPopMatrix();
}

void DrawObjectAxes() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1);
    glLineStipple(1, 0xCCCC);
    struct TAxisLine {
        float R, G, B, X, Y, Z;
    };
    const TAxisLine lines[] = {
        {0, 0, 0, -100, 0, 0}, {1, 0, 0, 100, 0, 0},  {0, 0, 0, 0, -100, 0},
        {0, 1, 0, 0, 100, 0},  {0, 0, 0, 0, 0, -100}, {0, 0, 1, 0, 0, 100},
    };
    glBegin(GL_LINES);
    for (const TAxisLine& l : lines) {
        glColor3f(l.R, l.G, l.B);
        glVertex3f(0, 0, 0);
        glVertex3f(l.X, l.Y, l.Z);
    }
    glEnd();
    glPopAttrib();
}
