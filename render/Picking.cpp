// Picking: the render pass in selection mode with a 2 x 2 pixel pick region.
#include "render/Picking.h"

#include "render/ApplyView.h"
#include "render/RenderScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

namespace {
// The name of the last complete hit record; records are count, two depths, names.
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

int PickAt(const TEditorState& state, int width, int height, float x, float y) {
    if (width < 1 || height < 1)
        return PickNone;
    std::array<GLuint, PickBufferSize> buffer{};
    glSelectBuffer(PickBufferSize, buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint viewport[4] = {0, 0, width, height};
    // GL counts rows from the bottom.
    gluPickMatrix(x, float(height) - y, 2, 2, viewport);
    ApplyView(state, width, height);
    glMatrixMode(GL_MODELVIEW);
    RenderScene(state, GL_SELECT);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    // A negative count means the records overflowed the buffer: no answer.
    return hits > 0 ? LastHitName(buffer.data(), hits) : PickNone;
}
