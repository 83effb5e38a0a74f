// The immediate render pass and pick, kept as the reference for the cached ones.
#include "support/ImmediatePass.h"

#include "cg/CgTexture.h"
#include "render/ApplyView.h"
#include "render/Picking.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"

#include <GL/glu.h>

#include <array>

namespace {
// Zero alpha; glMaterialfv reads four consecutive floats starting at R.
const TCGRGBA Black{0, 0, 0, 0};

// Textured only when all three hold: textured mode, the object's flag, and a texture attached.
bool DrawsTexture(const TEditorState& state, const TBaseObject& obj) {
    return state.RenderMode == RenderTextured && obj.Data.Textured && obj.Texture;
}

// The texture as it was sent every frame: settings and pixels into texture object 0.
void UploadTexture(const TCGTexture& t) {
    // Binding 0 means every upload replaces the same default texture, so each frame sends the
    // pixels again.
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.WrapS() ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.WrapT() ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.MinLinear() ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.MagLinear() ? GL_LINEAR : GL_NEAREST);
    // Internal format 4 asks for four components.
    glTexImage2D(GL_TEXTURE_2D, 0, 4, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Data());
    // Modulate multiplies the texture by the lit material colour.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLfloat(GL_MODULATE));
    glEnable(GL_TEXTURE_2D);
}

// Vertices are scaled first, then rotated about z, y and x, then translated, because the
// fixed-function matrix applies the last call first. The pick name is loaded only in selection
// mode.
void DrawObjectImmediately(const TEditorState& state, TBaseObject& obj, GLenum mode, int name,
                           bool selected) {
    const TObjectData& d = obj.Data;
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, &d.Colour.R);
    glPushMatrix();
    glTranslatef(d.Position.x, d.Position.y, d.Position.z);
    glRotatef(d.Rotation.x, 1, 0, 0);
    glRotatef(d.Rotation.y, 0, 1, 0);
    glRotatef(d.Rotation.z, 0, 0, 1);
    glScalef(d.Size.x, d.Size.y, d.Size.z);
    if (mode == GL_SELECT)
        glLoadName(GLuint(name));
    switch (state.RenderMode) {
    case RenderWireframe:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Unlit wireframe overrides the object's colour with black on both faces.
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, &Black.R);
        break;
    case RenderLitWireframe:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        break;
    default:
        // Only front faces are set to fill here; both faces are reset to fill after drawing.
        glPolygonMode(GL_FRONT, GL_FILL);
        if (DrawsTexture(state, obj))
            UploadTexture(*obj.Texture);
        break;
    }
    obj.DrawGeometry();
    // Re-tested after DrawGeometry so texturing is switched off only when UploadTexture switched
    // it on.
    if (DrawsTexture(state, obj))
        glDisable(GL_TEXTURE_2D);
    // Restores fill so the axes, the handles and the next object start filled whatever mode was
    // drawn.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (selected) {
        // Axes and handles are drawn inside the object's matrix, so they follow its position,
        // rotation and size.
        if (state.ShowObjectAxes)
            DrawObjectAxes();
        DrawHandles(mode);
    }
    glPopMatrix();
}

// Each selection record is a name count, two depths, then that many names; the last name of a
// record sits at at+2+count. For a record {1, zmin, zmax, 7} this gives 7 and the next record
// starts four entries on. The name of the last usable hit wins, records with no names are skipped,
// and a record running past the buffer stops the walk.
int LastHitName(const GLuint* buffer, GLint hits) {
    int name = PickNone;
    GLint at = 0;
    for (GLint h = 0; h < hits && at < PickBufferSize; ++h) {
        const GLint count = GLint(buffer[at]);
        if (count > 0 && at + 2 + count < PickBufferSize)
            name = int(buffer[at + 2 + count]);
        at += 3 + count;
    }
    return name;
}
} // namespace

void ImmediateDrawObjects(const TEditorState& state, GLenum mode, bool markSelection) {
    // All attributes are saved and restored so the light, the polygon modes and the materials set
    // per object do not leak out of the pass.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (state.SceneLight)
        state.SceneLight->Enable();
    // Objects are counted from 1 to ObjectCount inclusive, and each one's pick name is its index
    // plus ObjectNameBase.
    for (int i = 1; i <= state.ObjectCount; ++i)
        if (state.Objects[i])
            DrawObjectImmediately(state, *state.Objects[i], mode, i + ObjectNameBase,
                                  markSelection && i == state.SelectedIndex);
    if (state.SceneLight)
        state.SceneLight->Disable();
    glPopAttrib();
    // glFinish returns only once the GL has completed the whole pass.
    glFinish();
}

void ImmediateRenderScene(const TEditorState& state, GLenum mode) {
    // Selection mode skips the clear, the world axes and the grid, so only objects produce named
    // hits.
    const bool selecting = mode == GL_SELECT;
    if (!selecting) {
        glClearColor(state.ClearColor.R, state.ClearColor.G, state.ClearColor.B, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The scene rotation about z comes first on a fresh modelview, so it turns the axes, the grid
    // and every object alike.
    glRotatef(float(state.SceneRotation), 0, 0, 1);
    if (!selecting && state.ShowWorldAxes)
        DrawWorldAxes(state);
    if (!selecting && state.ShowGrid)
        DrawGrid(state);
    ImmediateDrawObjects(state, mode, true);
}

int ImmediatePickAt(const TEditorState& state, int width, int height, float x, float y) {
    std::array<GLuint, PickBufferSize> buffer{};
    glSelectBuffer(PickBufferSize, buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    // A name slot is pushed so each object's glLoadName has an entry to replace.
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint viewport[4] = {0, 0, width, height};
    // Window y counts from the top and OpenGL's from the bottom: with height 480, y 10 becomes
    // 470. The pick region is 2 by 2 pixels, and it goes on the projection stack ahead of
    // ApplyView's view.
    gluPickMatrix(x, float(height) - y, 2, 2, viewport);
    ApplyView(state, width, height);
    glMatrixMode(GL_MODELVIEW);
    ImmediateRenderScene(state, GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Leaving selection mode returns the hit count, which is negative when the buffer overflowed;
    // both zero and negative give PickNone.
    const GLint hits = glRenderMode(GL_RENDER);
    return hits > 0 ? LastHitName(buffer.data(), hits) : PickNone;
}
