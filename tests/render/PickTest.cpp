// Picking on real GL: what PickAt answers under a window point, as a table of scenes,
// and that a pick leaves the picture and the projection as they were.
#include "render/Picking.h"

#include "render/ApplyView.h"
#include "render/RenderScene.h"
#include "scene/Cube.h"
#include "support/GlTestContext.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int Size = 200;

struct TVec {
    double X, Y, Z;
};

class PickTest : public testing::Test {
protected:
    PickTest() : Ctx(Size, Size) {
        ResetScene(State);
        SetupLights(State);
        State.ShowGrid = State.ShowWorldAxes = false;
    }

    TCube& AddCube(double x, double y) {
        auto cube = std::make_shared<TCube>();
        cube->Data.Position = {float(x), float(y), 0, 1};
        State.Objects[++State.ObjectCount] = cube;
        return *cube;
    }

    void UseView(int view, float half) {
        State.ViewIndex = view;
        State.ViewLeft = State.ViewBottom = -half;
        State.ViewRight = State.ViewTop = half;
    }

    // The window point (top-down, as a pointer gives it) of a scene point.
    std::array<float, 2> Window(TVec p) const {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        ApplyView(State, Size, Size);
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        gluProject(p.X, p.Y, p.Z, model, proj, view, &wx, &wy, &wz);
        return {float(wx), float(Size - wy)};
    }

    // A point of a 16-unit cube in its handles' frame: the cube stands centred on its
    // position and leaves the frame at its box's corner, so the handles sit on the box.
    static TVec HandleFrame(const TCube& cube, double ux, double uy, double uz) {
        const TCGVec4& p = cube.Data.Position;
        return {p.x + 16 * (ux - 0.5), p.y + 16 * (uy - 0.5), p.z + 16 * uz};
    }

    int Pick(TVec p) {
        const auto w = Window(p);
        return PickAt(State, Size, Size, w[0], w[1]);
    }

    GlTestContext Ctx;
    TEditorState State;
};

TEST_F(PickTest, AnswersWhatLiesUnderThePoint) {
    UseView(ViewDuvu, 40);
    TCube& first = AddCube(0, 0);
    EXPECT_EQ(Pick({60, 60, 0}), PickNone) << "empty space";
    EXPECT_EQ(Pick({0, 0, 8}), ObjectNameBase + 1) << "the only object";

    // Objects 2 and 5 overlap; the later one wins whichever is nearer the eye.
    AddCube(-30, 30);
    AddCube(30, -30);
    AddCube(-60, -60);
    AddCube(-26, 26);
    EXPECT_EQ(Pick({-28, 28, 8}), ObjectNameBase + 5);
    EXPECT_EQ(Pick({0, 0, 8}), ObjectNameBase + 1);

    // Handles are drawn only for the selected object.
    const TVec topCentre = HandleFrame(first, 0.5, 0, 1); // edge handle 9, on the top face
    EXPECT_EQ(Pick(topCentre), ObjectNameBase + 1);
    State.SelectedIndex = 1;
    EXPECT_EQ(Pick(topCentre), 9) << "a handle beats its own body";
}

TEST_F(PickTest, EveryHandleOfTheSelectedObjectAnswersItsCode) {
    UseView(ViewDuvu, 20);
    TCube& cube = AddCube(0, 0);
    State.SelectedIndex = 1;
    const struct {
        int Code;
        double X, Y, Z;
    } handles[] = {{8, 0.5, 0, 0},  {9, 0.5, 0, 1},  {10, 0, 0.5, 1}, {11, 0, 0.5, 0},
                   {12, 0.5, 1, 0}, {13, 0.5, 1, 1}, {14, 1, 0.5, 1}, {15, 1, 0.5, 0},
                   {16, 1, 0, 0},   {17, 1, 0, 1},   {18, 1, 1, 1},   {19, 1, 1, 0},
                   {20, 0, 1, 0},   {21, 0, 1, 1},   {22, 0, 0, 1},   {23, 0, 0, 0}};
    for (const auto& h : handles)
        EXPECT_EQ(Pick(HandleFrame(cube, h.X, h.Y, h.Z)), h.Code) << "handle " << h.Code;
}

TEST_F(PickTest, AHandleOverItsBodyWithAnotherObjectBehindIsStillGrabbed) {
    // Two objects of one kind start at the same home position: three named things lie
    // under the handle.
    UseView(ViewDuvu, 40);
    AddCube(0, 0);
    TCube& second = AddCube(0, 0);
    State.SelectedIndex = 2;
    EXPECT_EQ(Pick(HandleFrame(second, 0.5, 0, 1)), 9);
    EXPECT_EQ(Pick({0, 0, 8}), ObjectNameBase + 2);
}

TEST_F(PickTest, TheSelectedObjectsAxisLinesPickAsTheObject) {
    UseView(ViewTop, 100);
    TCube& cube = AddCube(99.6, 93.9);
    State.SelectedIndex = 1;
    const TVec onXAxis = HandleFrame(cube, 3, 0, 0); // 40 units off the body
    EXPECT_EQ(Pick(onXAxis), PickNone);
    State.ShowObjectAxes = true;
    EXPECT_EQ(Pick(onXAxis), ObjectNameBase + 1);
}

TEST_F(PickTest, APickLeavesThePictureAndTheProjectionAsTheyWere) {
    UseView(ViewDuvu, 40);
    AddCube(0, 0);
    State.SelectedIndex = 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyView(State, Size, Size);
    glMatrixMode(GL_MODELVIEW);
    RenderScene(State, GL_RENDER);
    const QImage before = Ctx.Grab();
    GLfloat projection[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);

    EXPECT_EQ(Pick({0, 0, 8}), ObjectNameBase + 1);

    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], projection[i]) << i;
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(Ctx.Grab(), before);
}

TEST_F(PickTest, AFullSceneWithItsHandlesFitsTheBuffer) {
    // Every object and every handle under one point.
    UseView(ViewTop, 100);
    for (int i = 0; i < MaxObjects; ++i)
        AddCube(99.6, 93.9);
    State.SelectedIndex = MaxObjects;
    State.ShowObjectAxes = true;
    const auto& last = static_cast<const TCube&>(*State.Objects[MaxObjects]);
    EXPECT_EQ(Pick(HandleFrame(last, 0, 0, 1)), 23) << "the last of the handles drawn there";
}

} // namespace
