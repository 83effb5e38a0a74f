// The render pass on real GL: background, axes, grid, objects in the render modes, and
// the selected object's handles, checked by reading pixels back.
#include "app/render/RenderScene.h"
#include "app/render/ApplyView.h"
#include "cg/CgTexture.h"
#include "scene/Cube.h"
#include "support/GlTestContext.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <QColor>

namespace {

constexpr int Size = 200;
const QColor Background(202, 202, 202);
const QColor GridLine(177, 177, 177);
// The Top view looks down on (99.6, 93.9); zoomed-in tests place their cube near it.
constexpr double CX = 100, CY = 94;

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : Ctx(Size, Size) {
        ResetScene(State);
        SetupLights(State);
    }

    void Draw() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ApplyView(State, Size, Size);
        glMatrixMode(GL_MODELVIEW);
        RenderScene(State, GL_RENDER);
    }

    // Window position of a scene point under the matrices the last pass left.
    QPoint WindowPoint(double x, double y, double z) const {
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
        return {int(std::lround(wx)), int(std::lround(wy))};
    }

    QColor At(double x, double y, double z) const {
        const QPoint p = WindowPoint(x, y, z);
        return Ctx.PixelAt(p.x(), p.y());
    }

    // Whether some pixel within one pixel of a scene point has the colour.
    bool Around(double x, double y, double z, const QColor& colour, int tolerance = 3) const {
        const QPoint p = WindowPoint(x, y, z);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Near(Ctx.PixelAt(p.x() + dx, p.y() + dy), colour, tolerance))
                    return true;
        return false;
    }

    TCube& AddCube(float r, float g, float b) {
        auto cube = std::make_shared<TCube>();
        cube->Data.Colour = {r, g, b, 1};
        cube->Data.Position = {float(CX), float(CY), 0, 1};
        State.Objects[++State.ObjectCount] = cube;
        return *cube;
    }

    void ZoomTo(float half) {
        State.ViewLeft = State.ViewBottom = -half;
        State.ViewRight = State.ViewTop = half;
    }

    GlTestContext Ctx;
    TEditorState State;
};

TEST_F(RenderTest, EmptySceneShowsBackgroundAxesAndGrid) {
    State.ViewIndex = ViewTop;
    ZoomTo(150);
    Draw();
    EXPECT_TRUE(Around(50, 0, 0, QColor(255, 0, 0))) << "X axis red";
    EXPECT_TRUE(Around(0, 50, 0, QColor(0, 255, 0))) << "Y axis green";
    EXPECT_TRUE(Around(40, 20, 0, GridLine)) << "grid line at x = 40";
    EXPECT_TRUE(Near(At(44, 20, 0), Background)) << "between grid lines";
}

TEST_F(RenderTest, WithGridAndAxesOffAnEmptySceneIsUniform) {
    State.ShowGrid = false;
    State.ShowWorldAxes = false;
    Draw();
    const QImage image = Ctx.Grab();
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            ASSERT_TRUE(Near(image.pixelColor(x, y), Background)) << x << "," << y;
}

TEST_F(RenderTest, GridSizeSetsLineSpacing) {
    State.ViewIndex = ViewTop;
    State.ShowWorldAxes = false;
    State.GridSize = 2;
    Draw();
    EXPECT_TRUE(Around(16, 50, 0, GridLine));
    State.GridSize = 32;
    Draw();
    EXPECT_TRUE(Near(At(16, 50, 0), Background)) << "no line at 16 with size 32";
    EXPECT_TRUE(Around(64, 50, 0, GridLine));
}

TEST_F(RenderTest, SceneRotationTurnsTheAxes) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = false;
    State.SceneRotation = 90;
    ZoomTo(150);
    Draw();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity(); // look up unturned scene points
    EXPECT_TRUE(Around(0, 50, 0, QColor(255, 0, 0))) << "X axis now along +Y";
}

TEST_F(RenderTest, WireframeDrawsBlackLinesWhateverTheColour) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    State.RenderMode = RenderWireframe;
    AddCube(1, 1, 0);
    ZoomTo(20);
    Draw();
    EXPECT_TRUE(Around(CX + 8, CY + 3, 16, QColor(0, 0, 0))) << "edge";
    EXPECT_TRUE(Near(At(CX + 3, CY + 3, 16), Background)) << "inside the top face";
}

TEST_F(RenderTest, FlatShadedFillsWithTheLitColour) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    AddCube(0.4f, 0.2f, 0.6f);
    ZoomTo(20);
    Draw();
    const QColor c = At(CX, CY, 16);
    // Lit by the scene and global ambient and the diffuse light from above: the
    // material's hue, brighter than ambient alone.
    EXPECT_GT(c.blue(), c.red());
    EXPECT_GT(c.red(), c.green());
    EXPECT_NEAR(double(c.red()) / c.green(), 2.0, 0.15);
    EXPECT_GT(c.blue(), int(0.6 * 0.5 * 255));
}

TEST_F(RenderTest, TextureShowsOnlyInTexturedMode) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    TCube& cube = AddCube(1, 1, 1);
    cube.Texture = std::make_unique<TCGTexture>();
    cube.Texture->SetWidth(2);
    cube.Texture->SetHeight(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            cube.Texture->SetPixel(x, y, ColorIntToPixel(0x0000FF, 255)); // red
    cube.Data.Textured = true;
    ZoomTo(20);

    State.RenderMode = RenderShaded;
    Draw();
    const QColor plain = At(CX, CY, 16);
    EXPECT_NEAR(plain.red(), plain.green(), 3) << "plain lit white";

    State.RenderMode = RenderTextured;
    Draw();
    const QColor textured = At(CX, CY, 16);
    EXPECT_GT(textured.red(), 150);
    EXPECT_LT(textured.green(), 20) << "red texel modulates the lit white";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "texturing is off after the pass";
}

TEST_F(RenderTest, SelectedObjectShowsMagentaHandles) {
    State.ViewIndex = ViewTop;
    State.ShowGrid = State.ShowWorldAxes = false;
    State.RenderMode = RenderWireframe;
    AddCube(0.5f, 0.5f, 0.5f);
    State.SelectedIndex = 1;
    ZoomTo(12);
    Draw();
    // Handles sit at the top-face edge midpoints and corners of the 16-unit cube.
    const double top = 16;
    for (auto [x, y] :
         {std::pair{8.0, 0.0}, {-8.0, 0.0}, {0.0, 8.0}, {0.0, -8.0}, {8.0, 8.0}, {-8.0, -8.0}}) {
        const QColor c = At(CX + x, CY + y, top);
        EXPECT_GT(c.red(), 100) << x << "," << y;
        EXPECT_LT(c.green(), 40) << x << "," << y;
        EXPECT_GT(c.blue(), 100) << x << "," << y;
    }
}

TEST_F(RenderTest, SelectionPassNamesObjectsAndLeavesThePicture) {
    State.ViewIndex = ViewTop;
    AddCube(0.5f, 0.5f, 0.5f);
    Draw();
    const QImage before = Ctx.Grab();

    GLuint buffer[64] = {};
    glSelectBuffer(64, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyView(State, Size, Size);
    RenderScene(State, GL_SELECT);
    const GLint hits = glRenderMode(GL_RENDER);

    ASSERT_EQ(hits, 1);
    EXPECT_EQ(buffer[3], GLuint(1 + ObjectNameBase));
    EXPECT_EQ(Ctx.Grab(), before);
}

} // namespace
