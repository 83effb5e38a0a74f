// Feedback runs of an object's geometry.
#include "scene/GeometryFeedback.h"

#include "scene/BaseObject.h"

TGeometryFeedback::TGeometryFeedback() {
    // Every attribute group is saved here and restored in the destructor.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // After this loop the modelview stack is the current one.
    for (GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPushMatrix();
    }
    glViewport(-1, -1, 2, 2); // window coordinates are the normalised ones
}

TGeometryFeedback::~TGeometryFeedback() {
    for (GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glPopAttrib();
}

bool TGeometryFeedback::Run(TBaseObject& object, int first, int second, GLenum type,
                            std::vector<GLfloat>& values) {
    // The matrix is column-major, so entry first * 4 maps object axis first to clip x. For
    // example, first 2 and second 1 put z on x and y on y.
    GLfloat projection[16] = {};
    projection[first * 4] = 1;      // object axis first -> clip x
    projection[second * 4 + 1] = 1; // object axis second -> clip y
    projection[15] = FeedbackReach;
    // The tries use 65536, 262144, 1048576 and then 4194304 values; the next size, 16777216, is
    // larger than 2^23.
    for (size_t size = size_t(1) << 16; size <= MaxFeedbackValues; size *= 4) {
        values.assign(size, 0);
        glFeedbackBuffer(GLsizei(size), type, values.data());
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        object.DrawGeometry();
        // A count below zero means the buffer overflowed, so the run is tried again with a buffer
        // four times larger.
        const GLint count = glRenderMode(GL_RENDER);
        if (count >= 0) {
            // The vector is cut down to the values that were actually fed back.
            values.resize(size_t(count));
            return true;
        }
    }
    values.clear();
    return false;
}
