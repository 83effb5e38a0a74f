// The recorded GLUT solid meshes against freeglut's own solids: the same vertices, lit
// colours and texture coordinates reach the rasteriser, and the same pixels come out.
#include "GlFeedback.h"

#include "scene/GlutSolidMeshes.h"

#include "support/GlTestContext.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <ostream>

namespace {

struct TSolidCase {
    const char* Name;
    std::function<void()> Glut;
    const TGlutMesh& (*Mesh)();
    float Scale; // brings the solid to about the size of the view
};

void PrintTo(const TSolidCase& c, std::ostream* os) {
    *os << c.Name;
}

const TSolidCase Solids[] = {
    {"tetrahedron", [] { glutSolidTetrahedron(); }, GlutTetrahedronMesh, 0.8f},
    {"octahedron", [] { glutSolidOctahedron(); }, GlutOctahedronMesh, 0.8f},
    {"icosahedron", [] { glutSolidIcosahedron(); }, GlutIcosahedronMesh, 0.8f},
    {"dodecahedron", [] { glutSolidDodecahedron(); }, GlutDodecahedronMesh, 0.5f},
    {"teapot", [] { glutSolidTeapot(1.0); }, GlutTeapotMesh, 0.4f},
    {"handle sphere", [] { glutSolidSphere(0.0125, 8, 8); }, GlutHandleSphereMesh, 60.0f},
    {"handle cube", [] { glutSolidCube(0.025); }, GlutHandleCubeMesh, 30.0f},
};

class GlutSolidsTest : public testing::TestWithParam<TSolidCase> {
protected:
    static void SetUpTestSuite() {
        EnsureGlTestApplication();
        static int argc = 1;
        static char arg0[] = "glut-solids-test";
        static char* argv[] = {arg0, nullptr};
        glutInit(&argc, argv); // freeglut's solids refuse to draw without it
    }

    // Lit, textured, turned so that every kind of face shows; depth tested.
    void SetUp() override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(30, 1, 0, 0);
        glRotatef(40, 0, 1, 0);
        glScalef(GetParam().Scale, GetParam().Scale, GetParam().Scale);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat position[] = {0.3f, 0.5f, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glEnable(GL_TEXTURE_2D);
        MakeCheckerTexture();
        glTexCoord2f(0.25f, 0.75f); // what the untextured solids keep
    }

    void TearDown() override {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
    }

    QImage Draw(const std::function<void()>& draw) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        return Ctx.Grab();
    }

    // A checker, so that texture coordinates show in the pixels; bound in the test's context.
    static void MakeCheckerTexture() {
        unsigned char texels[8 * 8 * 3];
        for (int i = 0; i < 64; ++i)
            for (int c = 0; c < 3; ++c)
                texels[i * 3 + c] = ((i / 8 + i % 8) % 2) ? 255 : 40 * c;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    }

    GlTestContext Ctx{128, 128};
};

TEST_P(GlutSolidsTest, SendsWhatFreeglutSends) {
    const FeedbackResult expected = CaptureFeedback(GetParam().Glut);
    const FeedbackResult actual = CaptureFeedback([] { DrawGlutMesh(GetParam().Mesh()); });
    ASSERT_GT(expected.Polygons, 0);
    EXPECT_EQ(actual.Faces, expected.Faces);
}

TEST_P(GlutSolidsTest, DrawsFreeglutsPixels) {
    const QImage expected = Draw(GetParam().Glut);
    const QImage actual = Draw([] { DrawGlutMesh(GetParam().Mesh()); });
    EXPECT_EQ(actual, expected);
    EXPECT_NE(actual.pixel(64, 64), qRgb(0, 0, 0)) << "the solid is not in the view";
}

TEST_P(GlutSolidsTest, LeavesTheClientArraysOff) {
    DrawGlutMesh(GetParam().Mesh());
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        EXPECT_FALSE(glIsEnabled(array)) << array;
}

INSTANTIATE_TEST_SUITE_P(Solids, GlutSolidsTest, testing::ValuesIn(Solids));

} // namespace
