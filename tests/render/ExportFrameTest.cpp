// The export frames on real GL: magenta where nothing is drawn, no grid, axes or handles,
// the textured mode whatever the current one, and the strip of four cells.
#include "render/ExportFrame.h"

#include "cg/CgTexture.h"
#include "render/RenderScene.h"
#include "scene/Cube.h"
#include "support/GlTestContext.h"

#include <gtest/gtest.h>

namespace {

// Each export frame is Size by Size pixels; with the constructor's view, 100 units across, that is
// 1.6 pixels a unit.
constexpr int Size = 160;
// An export frame's background; comparison is by whole QColor, so a pixel counts as magenta only
// if every channel matches exactly.
const QColor Magenta(255, 0, 255);

class ExportFrameTest : public testing::Test {
protected:
    ExportFrameTest() : Ctx(Size, Size) {
        ResetScene(State);
        SetupLights(State);
        State.ViewIndex = ViewTop;
        State.ViewLeft = State.ViewBottom = -50;
        State.ViewRight = State.ViewTop = 50;
    }
    // Appends the cube at ObjectCount + 1, since objects are indexed from 1. Its green colour
    // stays apart from the magenta background (red 255).
    TCube& AddCube(float x, float y) {
        auto cube = std::make_shared<TCube>();
        cube->Data.Colour = {0.2f, 0.8f, 0.3f, 1};
        cube->Data.Position = {x, y, 0, 1};
        State.Objects[++State.ObjectCount] = cube;
        return *cube;
    }
    // Draws straight into the test context at the given turn about Z, then reads the same Size by
    // Size frame back.
    QImage Frame(float degrees) {
        RenderExportFrame(State, Size, Size, degrees);
        return CaptureFrame(Size, Size);
    }
    static bool IsMagenta(QRgb p) { return QColor(p) == Magenta; }
    static int CountNonMagenta(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += !IsMagenta(image.pixel(x, y));
        return n;
    }

    GlTestContext Ctx;
    TEditorState State;
};

// The grid and world axes must be on, so that an all-magenta frame shows the export leaving them
// out.
TEST_F(ExportFrameTest, AnEmptySceneIsMagentaAllOverWithoutGridOrAxes) {
    ASSERT_TRUE(State.ShowGrid && State.ShowWorldAxes);
    const QImage frame = Frame(0);
    EXPECT_EQ(frame.size(), QSize(Size, Size));
    EXPECT_EQ(CountNonMagenta(frame), 0);
}

TEST_F(ExportFrameTest, ObjectsAreDrawnFilledAndUnselectedAndTheModeIsKept) {
    AddCube(99.6f, 93.9f); // under the Top view's centre
    State.RenderMode = RenderWireframe;
    const QImage plain = Frame(0);
    EXPECT_EQ(State.RenderMode, int(RenderWireframe));
    // The cube sits under the view's centre, so the middle pixel lies on its top face. A wire
    // frame would leave it magenta there.
    const QColor centre(plain.pixel(Size / 2, Size / 2));
    EXPECT_GT(centre.green(), 100) << "filled in the cube's colour, not a wire frame";
    EXPECT_LT(centre.red(), 100);
    EXPECT_TRUE(IsMagenta(plain.pixel(2, 2)));
    EXPECT_TRUE(IsMagenta(plain.pixel(Size - 3, Size - 3)));

    State.SelectedIndex = 1;
    State.ShowObjectAxes = true;
    // Selection and object axes must change no pixel of the exported frame.
    EXPECT_EQ(Frame(0), plain) << "no handles and no axis lines";
}

TEST_F(ExportFrameTest, TexturesShowWhateverTheRenderMode) {
    TCube& cube = AddCube(99.6f, 93.9f);
    cube.Data.Colour = {1, 1, 1, 1};
    cube.Texture = std::make_unique<TCGTexture>();
    cube.Texture->SetWidth(2);
    cube.Texture->SetHeight(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            cube.Texture->SetPixel(x, y, 0xFF0000FF); // red
    cube.Data.Textured = true;
    cube.Data.HorzTiling = cube.Data.VertTiling = 1;
    // The current mode is shaded; the export still textures, and the mode is left as it was.
    State.RenderMode = RenderShaded;
    const QColor centre(Frame(0).pixel(Size / 2, Size / 2));
    EXPECT_GT(centre.red(), 100);
    EXPECT_LT(centre.green(), 60);
    EXPECT_LT(centre.blue(), 60);
    EXPECT_EQ(State.RenderMode, int(RenderShaded));
}

TEST_F(ExportFrameTest, EachFrameTurnsTheSceneAboutZ) {
    AddCube(120, 94); // right of the view's centre, so a turn moves it
    // Turning by 360 degrees returns the frame at 0 pixel for pixel. The cube is off centre, so 90
    // degrees moves it.
    const QImage a = Frame(0), b = Frame(90), c = Frame(360);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_GT(CountNonMagenta(a), 0);
}

// Four 128-pixel cells make 512 by 128. Cell 2 spans x 256..383: a 300 by 200 image fills it to
// both corners, and its neighbours' edge pixels stay magenta.
TEST(ExportStrip, FourCellsOfOneHundredAndTwentyEight) {
    QImage strip = NewExportStrip();
    EXPECT_EQ(strip.size(), QSize(512, 128));
    QImage green(300, 200, QImage::Format_RGB32);
    green.fill(Qt::green);
    DrawIntoStrip(strip, green, 2);
    EXPECT_EQ(QColor(strip.pixel(256, 0)), QColor(Qt::green));
    EXPECT_EQ(QColor(strip.pixel(383, 127)), QColor(Qt::green));
    EXPECT_EQ(QColor(strip.pixel(255, 64)), Magenta);
    EXPECT_EQ(QColor(strip.pixel(384, 64)), Magenta);
}

} // namespace
