// Zoom limits, scene rotation, centring and view choice on the editor state.
#include "editing/ViewCommands.h"

#include "scene/BaseObject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
// Checks that the view box is a square centred on the origin with the given half-width.
void ExpectBox(const TEditorState& s, float half) {
    EXPECT_FLOAT_EQ(s.ViewLeft, -half);
    EXPECT_FLOAT_EQ(s.ViewRight, half);
    EXPECT_FLOAT_EQ(s.ViewBottom, -half);
    EXPECT_FLOAT_EQ(s.ViewTop, half);
}

// Zooming in and out mirror each other: steps of 10 to a limit, then a beep and the box
// stays at the limit, however often; one step back leaves it.
struct TZoomCase {
    const char* Name;
    bool (*Toward)(TEditorState&);
    bool (*Back)(TEditorState&);
    // Steps counts the silent steps from the default box; Limit is the half-width then reached,
    // and OneBack the half-width after one step the other way.
    int Steps;
    float Limit, OneBack;
};

// Gives gtest the case name to print in failure messages instead of raw bytes.
void PrintTo(const TZoomCase& c, std::ostream* os) {
    *os << c.Name;
}

class Zooming : public testing::TestWithParam<TZoomCase> {};

TEST_P(Zooming, StepsToTheLimitThenBeepsAndStays) {
    const TZoomCase& c = GetParam();
    TEditorState s;
    // Each step before the limit returns false, meaning no beep.
    for (int i = 1; i <= c.Steps; ++i)
        EXPECT_FALSE(c.Toward(s)) << "step " << i;
    ExpectBox(s, c.Limit);
    // Two attempts past the limit show that repeats keep beeping and the box stays put.
    for (int beep = 0; beep < 2; ++beep) {
        EXPECT_TRUE(c.Toward(s));
        ExpectBox(s, c.Limit);
    }
    EXPECT_FALSE(c.Back(s));
    ExpectBox(s, c.OneBack);
}

// The default half-width is 100: nine steps in give 100 - 90 = 10 and sixty-five steps out give
// 100 + 650 = 750, one step back giving 20 and 740.
INSTANTIATE_TEST_SUITE_P(Directions, Zooming,
                         testing::Values(TZoomCase{"In", ZoomIn, ZoomOut, 9, 10, 20},
                                         TZoomCase{"Out", ZoomOut, ZoomIn, 65, 750, 740}),
                         [](const testing::TestParamInfo<TZoomCase>& info) {
                             return std::string(info.param.Name);
                         });

// Twenty and a hundred steps go beyond either limit, and DefaultZoom still restores a half-width
// of 100.
TEST(Zoom, DefaultZoomRestoresTheBoxFromEitherLimit) {
    TEditorState s;
    for (int i = 0; i < 20; ++i)
        ZoomIn(s);
    DefaultZoom(s);
    ExpectBox(s, 100);
    for (int i = 0; i < 100; ++i)
        ZoomOut(s);
    DefaultZoom(s);
    ExpectBox(s, 100);
}

// Left and Right are the expected angles after one turn each way from From.
struct TRotationCase {
    int From, Left, Right;
};

class SceneRotation : public testing::TestWithParam<TRotationCase> {};

TEST_P(SceneRotation, QuarterTurns) {
    const TRotationCase c = GetParam();
    TEditorState s;
    s.SceneRotation = c.From;
    RotateSceneLeft(s);
    EXPECT_EQ(s.SceneRotation, c.Left);
    s.SceneRotation = c.From;
    RotateSceneRight(s);
    EXPECT_EQ(s.SceneRotation, c.Right);
}

// The 45 and 360 rows show that an angle other than 0, 90, 180 or 270 is left as it is by both
// turns.
INSTANTIATE_TEST_SUITE_P(Table, SceneRotation,
                         testing::Values(TRotationCase{0, 270, 90}, TRotationCase{90, 0, 180},
                                         TRotationCase{180, 90, 270}, TRotationCase{270, 180, 0},
                                         TRotationCase{45, 45, 45}, TRotationCase{360, 360, 360}),
                         [](const testing::TestParamInfo<TRotationCase>& info) {
                             return "From" + std::to_string(info.param.From);
                         });

// One zoom in gives 90, and four quarter turns return the angle to 0 without touching the box.
TEST(SceneRotation, FourRightTurnsComeBackAndLeaveTheBoxAlone) {
    TEditorState s;
    ZoomIn(s);
    for (int i = 0; i < 4; ++i)
        RotateSceneRight(s);
    EXPECT_EQ(s.SceneRotation, 0);
    ExpectBox(s, 90);
}

struct TPlaced {
    float X, Y, Z, Length, Width, Height;
};

struct TCentreCase {
    const char* Name;
    std::vector<TPlaced> Objects;
    std::vector<std::pair<float, float>> Expected; // x, y after centring
};

void PrintTo(const TCentreCase& c, std::ostream* os) {
    *os << c.Name;
}

class Centring : public testing::TestWithParam<TCentreCase> {};

// Each object gets rotation 10, 20, 30, so the test can check that centring keeps rotation, size
// and height.
TEST_P(Centring, MovesTheFootprintOntoTheOriginAndKeepsTheRest) {
    const TCentreCase& c = GetParam();
    TEditorState s;
    for (const TPlaced& p : c.Objects) {
        auto obj = std::make_shared<TBaseObject>();
        obj->Data.Position = MakeVec4(p.X, p.Y, p.Z);
        obj->Data.Size = MakeVec4(p.Length, p.Width, p.Height);
        obj->Data.Rotation = MakeVec4(10, 20, 30);
        // Objects fill slots from 1, matching how the editor state counts them.
        s.Objects[++s.ObjectCount] = obj;
    }
    ASSERT_TRUE(CenterObjects(s));
    for (size_t i = 0; i < c.Objects.size(); ++i) {
        const TObjectData& d = s.Objects[i + 1]->Data;
        EXPECT_FLOAT_EQ(d.Position.x, c.Expected[i].first) << "object " << i + 1;
        EXPECT_FLOAT_EQ(d.Position.y, c.Expected[i].second) << "object " << i + 1;
        EXPECT_FLOAT_EQ(d.Position.z, c.Objects[i].Z);
        EXPECT_FLOAT_EQ(d.Size.x, c.Objects[i].Length);
        EXPECT_FLOAT_EQ(d.Size.y, c.Objects[i].Width);
        EXPECT_FLOAT_EQ(d.Rotation.z, 30);
    }
    // Modified is expected only when some object's x or y actually moved.
    bool moved = false;
    for (size_t i = 0; i < c.Objects.size(); ++i)
        moved |= c.Expected[i] != std::pair{c.Objects[i].X, c.Objects[i].Y};
    EXPECT_EQ(s.Modified, moved) << "moving a stored position is a change to the scene";
}

// OneCube covers X and Y 40..56, centre 48, so the position becomes 40 - 48 = -8. LongAlongX
// covers X 0..8 and Y 0..32, centre (4, 16), giving (-4, -16); raising it to (5, 7) shifts the
// centre to (9, 23) and gives the same result.
INSTANTIATE_TEST_SUITE_P(
    Table, Centring,
    testing::Values(TCentreCase{"OneCube", {{40, 40, 0, 16, 16, 16}}, {{-8, -8}}},
                    // The X extent adds Size.y and the Y extent Size.x: footprint X 0..8, Y 0..32.
                    TCentreCase{"LongAlongX", {{0, 0, 0, 32, 8, 16}}, {{-4, -16}}},
                    TCentreCase{"LongAlongXRaised", {{5, 7, 12, 32, 8, 16}}, {{-4, -16}}},
                    // Footprint X 0..48, Y -16..16.
                    TCentreCase{"TwoObjects",
                                {{0, 0, 0, 16, 16, 16}, {32, -16, 3, 16, 16, 16}},
                                {{-24, 0}, {8, -16}}},
                    TCentreCase{"AlreadyCentred", {{-8, -8, 0, 16, 16, 16}}, {{-8, -8}}}),
    [](const testing::TestParamInfo<TCentreCase>& info) { return info.param.Name; });

// CenterObjects returns false when there is nothing to move.
TEST(Centring, AnEmptySceneIsLeftAlone) {
    TEditorState s;
    EXPECT_FALSE(CenterObjects(s));
    EXPECT_EQ(s.ObjectCount, 0);
}

// ZoomOut makes the half-width 110 and RotateSceneRight makes the angle 90; neither is changed by
// any SetView call below.
TEST(Views, SetViewTakesTheFourViewsAndIgnoresOthersKeepingZoomAndRotation) {
    TEditorState s;
    ZoomOut(s);
    RotateSceneRight(s);
    for (int v : {ViewTop, ViewFront, ViewSide, ViewDuvu}) {
        SetView(s, v);
        EXPECT_EQ(s.ViewIndex, v);
    }
    SetView(s, ViewFront);
    // View numbers outside the four named views are ignored, so ViewFront stays.
    SetView(s, 4);
    SetView(s, -1);
    EXPECT_EQ(s.ViewIndex, ViewFront);
    ExpectBox(s, 110);
    EXPECT_EQ(s.SceneRotation, 90);
}
} // namespace
