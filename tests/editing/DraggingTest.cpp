// The mouse rules: what a press grabs, the drag frame, the four drag rules with their
// snapping, clamping and angle wrapping, the screen mapping and the hover pointer.
#include "editing/Dragging.h"

#include "editing/EditCommands.h"
#include "editing/TransformFields.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using TFields = std::array<float, TransformFieldCount>;

class DragTest : public testing::Test {
protected:
    // Runs again at the start of each loop pass. Each run restarts from one unsnapped cube at
    // index 1, selected, at 40, 40, 40 with no rotation and sizes of 16, so every position and
    // size starts as a multiple of 8.
    void SetUp() override {
        // Reassigned first so that, when SetUp runs again inside a test, drag flags and counters
        // from the previous pass do not carry over.
        State = TEditorState();
        ResetScene(State);
        State.SnapToGrid = false;
        State.Objects[1] = NewObjectOfType(TypeCube);
        State.ObjectCount = 1;
        State.SelectedIndex = 1;
        Set({40, 40, 40, 0, 0, 0, 16, 16, 16});
    }
    TBaseObject& Object() { return *State.Objects[1]; }
    // Fields follow TTransformField order: X, Y and Z position, three rotations, then three sizes
    // with Length first.
    void Set(const TFields& values) {
        for (int f = 0; f < TransformFieldCount; ++f)
            SetField(Object(), TTransformField(f), values[f]);
    }
    TFields Get() {
        TFields values;
        for (int f = 0; f < TransformFieldCount; ++f)
            values[f] = GetField(Object(), TTransformField(f));
        return values;
    }
    // Each field must equal its start plus its delta; a failure is reported with the label and the
    // field index.
    void ExpectChange(const TFields& before, const TFields& delta, const std::string& label) {
        const TFields after = Get();
        for (int f = 0; f < TransformFieldCount; ++f)
            EXPECT_FLOAT_EQ(after[f], before[f] + delta[f]) << label << ", field " << f;
    }

    TEditorState State;
};

// h = 2 horizontal and v = 3 vertical scene units, pointer right and down; the opposite
// directions change everything by the opposite amounts. Deltas: X, Y, Z, rotations, sizes.
struct TEdgeCase {
    int Handle;
    TFields RightDown;
};
// For example, handle 10 dragged right and down moves X by -2, grows the first size by 2 and
// shrinks the last by 3, while the other fields stay.
const TEdgeCase EdgeCases[] = {
    {8, {0, 0, -3, 0, 0, 0, +2, 0, +3}},  {9, {0, +2, 0, 0, 0, 0, 0, -2, -3}},
    {10, {-2, 0, 0, 0, 0, 0, +2, 0, -3}}, {11, {0, 0, -3, 0, 0, 0, -2, 0, +3}},
    {12, {0, 0, -3, 0, 0, 0, 0, +2, +3}}, {13, {0, 0, 0, 0, 0, 0, 0, +2, -3}},
    {14, {0, 0, 0, 0, 0, 0, -2, 0, -3}},  {15, {0, 0, -3, 0, 0, 0, -2, 0, +3}},
};

TEST_F(DragTest, EachEdgeHandleChangesItsOwnPropertiesInBothDirections) {
    for (const TEdgeCase& c : EdgeCases) {
        for (bool rightDown : {true, false}) {
            SetUp();
            const TFields before = Get();
            DragEdge(State, c.Handle, {2, 3, rightDown, rightDown, false});
            TFields delta = c.RightDown;
            // Left and up is the mirror drag, so each delta flips sign.
            if (!rightDown)
                for (float& d : delta)
                    d = -d;
            ExpectChange(before, delta,
                         "handle " + std::to_string(c.Handle) +
                             (rightDown ? " right/down" : " left/up"));
        }
    }
}

TEST_F(DragTest, MoveRotateAndCornerRulesByDirectionAndCtrl) {
    struct TCase {
        const char* Label;
        // A plain function pointer; the capture-free lambda in the edge case converts to it.
        void (*Drag)(TEditorState&, const TDragStep&);
        TDragStep Step;
        TFields Delta;
    };
    // Without Ctrl, a right and down move shifts X by -h and Y by +v; with Ctrl only the vertical
    // part counts, on Z. Rotation maps the same way onto XRot and YRot, or onto ZRot with Ctrl. A
    // corner drag uses v alone on all three sizes, and an edge handle with Ctrl acts like a
    // corner.
    const TCase cases[] = {
        {"move right down", DragMove, {2, 3, true, true, false}, {-2, +3, 0, 0, 0, 0, 0, 0, 0}},
        {"move left up", DragMove, {2, 3, false, false, false}, {+2, -3, 0, 0, 0, 0, 0, 0, 0}},
        {"move ctrl down", DragMove, {2, 3, true, true, true}, {0, 0, -3, 0, 0, 0, 0, 0, 0}},
        {"move ctrl up", DragMove, {2, 3, true, false, true}, {0, 0, +3, 0, 0, 0, 0, 0, 0}},
        {"rotate right down", DragRotate, {2, 3, true, true, false}, {0, 0, 0, -2, +3, 0, 0, 0, 0}},
        {"rotate left up", DragRotate, {2, 3, false, false, false}, {0, 0, 0, +2, -3, 0, 0, 0, 0}},
        {"rotate ctrl down", DragRotate, {2, 3, true, true, true}, {0, 0, 0, 0, 0, -3, 0, 0, 0}},
        {"rotate ctrl up", DragRotate, {2, 3, false, false, true}, {0, 0, 0, 0, 0, +3, 0, 0, 0}},
        {"corner up", DragCorner, {2, 3, true, false, false}, {0, 0, 0, 0, 0, 0, +3, +3, +3}},
        {"corner down", DragCorner, {2, 3, false, true, true}, {0, 0, 0, 0, 0, 0, -3, -3, -3}},
        {"edge ctrl up",
         [](TEditorState& s, const TDragStep& st) { DragEdge(s, 9, st); },
         {2, 3, true, false, true},
         {0, 0, 0, 0, 0, 0, +3, +3, +3}},
    };
    for (const TCase& c : cases) {
        SetUp();
        const TFields before = Get();
        c.Drag(State, c.Step);
        ExpectChange(before, c.Delta, c.Label);
    }
}

TEST_F(DragTest, AnglesWrapIntoOneTurnAfterSnapping) {
    struct TCase {
        float Start;
        bool Left; // the pointer moving left adds h to XRot
        bool Snap;
        float Expected;
    };
    // With h = 10: 355 + 10 = 365 wraps to 5, -355 - 10 wraps to -5 and 350 + 10 gives 0, so a
    // negative angle stays negative. With snapping, 365 rounds to 368 before wrapping to 8, and 3
    // + 10 = 13 rounds to 16.
    const TCase cases[] = {
        {355, true, false, 5},   {-355, false, false, -5}, {350, true, false, 0},
        {-350, false, false, 0}, {355, true, true, 8},     {3, true, true, 16},
    };
    for (const TCase& c : cases) {
        SetUp();
        State.SnapToGrid = c.Snap;
        Object().SetXRot(c.Start);
        DragRotate(State, {10, 0, !c.Left, false, false});
        EXPECT_FLOAT_EQ(Object().XRot(), c.Expected) << c.Start << (c.Snap ? " snapped" : "");
    }
}

TEST_F(DragTest, SizesBelowZeroBecomeAHundredthButSnappedZeroStays) {
    // The result of -4 is raised to 0.01 for both sizes checked.
    DragCorner(State, {0, 20, false, true, false}); // 16 - 20
    EXPECT_FLOAT_EQ(Object().Length(), 0.01f);
    EXPECT_FLOAT_EQ(Object().Height(), 0.01f);

    SetUp();
    State.SnapToGrid = true;
    DragEdge(State, 8, {13, 0, false, false, false}); // Length 3 snaps to 0
    EXPECT_FLOAT_EQ(Object().Length(), 0);
}

// Every edge handle, with and without Ctrl, and the corner drag, in both directions:
// from values on the grid, each property a snapped drag touches ends on the grid again.
TEST_F(DragTest, SnappedResizesLeaveEveryValueOnTheGrid) {
    struct TCase {
        int Handle; // 0: a corner
        bool Ctrl;
    };
    // Handle 0 stands for the corner drag; each edge handle is added with and without Ctrl.
    std::vector<TCase> cases{{0, false}, {0, true}};
    for (int handle = FirstEdgeHandle; handle <= LastEdgeHandle; ++handle)
        for (bool ctrl : {false, true})
            cases.push_back({handle, ctrl});
    for (const TCase& c : cases) {
        for (bool rightDown : {true, false}) {
            SetUp();
            State.SnapToGrid = true;
            // A step of 5 is off the grid, so any field the drag touches must be snapped back.
            // Untouched fields started on multiples of 8 and are checked too.
            const TDragStep step{5, 5, rightDown, rightDown, c.Ctrl};
            if (c.Handle)
                DragEdge(State, c.Handle, step);
            else
                DragCorner(State, step);
            const TFields after = Get();
            for (int f = 0; f < TransformFieldCount; ++f)
                EXPECT_EQ(std::fmod(after[f], 8.0f), 0)
                    << "handle " << c.Handle << (c.Ctrl ? " ctrl" : "")
                    << (rightDown ? " right/down" : " left/up") << ", field " << f << " = "
                    << after[f];
        }
    }
}

TEST_F(DragTest, AnEdgeDraggedPastTheOppositeFaceLeavesTheSmallestSize) {
    // Snapping is off, so a size pushed past zero must be exactly 0.01; a value between 0.01 and
    // 16 would mean a partial shrink.
    for (int handle = FirstEdgeHandle; handle <= LastEdgeHandle; ++handle) {
        for (bool rightDown : {true, false}) {
            SetUp();
            DragEdge(State, handle, {20, 20, rightDown, rightDown, false}); // sizes are 16
            // A size either grew or stayed, or went past 0 and became the smallest size.
            for (float size : {Object().Length(), Object().Width(), Object().Height()})
                EXPECT_TRUE(size == 0.01f || size >= 16)
                    << "handle " << handle << (rightDown ? " right/down" : " left/up") << ": size "
                    << size;
        }
    }
}

TEST_F(DragTest, ZPosRefusesNegativesAndAHorizontalMoveStillSnapsY) {
    // A Ctrl drag down by 5 would take Z from 3 to -2. The move is refused and Z stays at 3 rather
    // than being clamped to 0.
    Object().SetZPos(3);
    DragMove(State, {0, 5, false, true, true});
    EXPECT_FLOAT_EQ(Object().ZPos(), 3);

    State.SnapToGrid = true;
    // 5 is nearer to 8 than to 0, so the snap lifts Y to 8.
    Object().SetYPos(5);
    DragMove(State, {4.5f, 0, false, false, false}); // 40 + 4.5 -> 45 -> 48
    EXPECT_FLOAT_EQ(Object().XPos(), 48);
    EXPECT_FLOAT_EQ(Object().YPos(), 8);
}

TEST(SnapValue, RoundsToTheNearestMultipleWithTiesToEven) {
    const struct {
        float Value;
        int Step;
        float Expected;
    } cases[] = {{12, 8, 16},  {20, 8, 16},  {4, 8, 0},   {-4, 8, 0}, {-12, 8, -16},
                 {3.9f, 8, 0}, {4.1f, 8, 8}, {31, 2, 32}, {7, 32, 0}, {3e38f, 8, 3e38f}};
    // Ties go to the even multiple: 12 / 8 = 1.5 gives 16, 20 / 8 = 2.5 also gives 16, 4 / 8 = 0.5
    // gives 0 and -12 gives -16. Likewise 31 / 2 = 15.5 gives 32, and 3e38 comes back unchanged.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SnapValue(c.Value, c.Step), c.Expected) << c.Value << " / " << c.Step;
}

TEST(ScreenToScene, MapsTheViewWidthToFourTimesTheZoomBox) {
    TEditorState s;
    const TDragGeometry g{1243, 800, 243}; // 1000 pixels beside the side panel
    // With a default state the 1000 pixels span -400 to 400, at 0.8 scene units per pixel. Y runs
    // the other way: 400 at the top row and -400 at row 800.
    EXPECT_FLOAT_EQ(ScreenToScene(s, g, 0, 0).X, -400);
    EXPECT_FLOAT_EQ(ScreenToScene(s, g, 1000, 0).X, 400);
    EXPECT_FLOAT_EQ(ScreenToScene(s, g, 0, 0).Y, 400);
    EXPECT_FLOAT_EQ(ScreenToScene(s, g, 0, 800).Y, -400);
    EXPECT_NEAR(ScreenToScene(s, g, 1, 0).X - ScreenToScene(s, g, 0, 0).X, 0.8f, 1e-4);
    // A window narrower than its panel still maps to finite values.
    EXPECT_TRUE(std::isfinite(ScreenToScene(s, {100, 0, 243}, 5, 5).X));
    // Here the width left beside the panel is negative and the height is 0.
    EXPECT_TRUE(std::isfinite(ScreenToScene(s, {100, 0, 243}, 5, 5).Y));
}

TEST_F(DragTest, ThePressDecidesTheDrag) {
    struct TCase {
        int Code;
        bool Left;
        int Selected; // after the press
        bool Edge, Corner, Move, Rotate, SnapshotPending, ShowModify;
    };
    // A left press arms an edge or corner resize on a handle, or a move on the object. Each of
    // these marks a snapshot as pending, and only the object press returns true. Any other button
    // arms rotation, hit or miss, and keeps the selection. A left miss clears the selection, and a
    // left press on 26 changes no drag flag.
    const TCase cases[] = {
        {PickNone, true, 0, false, false, false, false, false, false},
        {9, true, 1, true, false, false, false, true, false},
        {20, true, 1, false, true, false, false, true, false},
        {25, true, 1, false, false, true, false, true, true},
        {PickNone, false, 1, false, false, false, true, false, false},
        {25, false, 1, false, false, false, true, false, false},
        {26, true, 1, false, false, false, false, false, false}, // no second object
    };
    for (const TCase& c : cases) {
        SetUp();
        // Zeroed so that a snapshot taken at the press would show; in every case none is taken.
        State.UndoCount = 0;
        const bool showModify = PressMouse(State, c.Code, c.Left);
        const std::string label = std::to_string(c.Code) + (c.Left ? " left" : " other");
        EXPECT_EQ(State.LastPick, c.Code) << label;
        EXPECT_EQ(State.SelectedIndex, c.Selected) << label;
        EXPECT_EQ(State.ResizingByEdge, c.Edge) << label;
        EXPECT_EQ(State.ResizingByCorner, c.Corner) << label;
        EXPECT_EQ(State.MovingObject, c.Move) << label;
        EXPECT_EQ(State.RotatingObject, c.Rotate) << label;
        EXPECT_EQ(State.PressSnapshotPending, c.SnapshotPending) << label;
        EXPECT_EQ(State.UndoCount, 0) << label << ": the snapshot waits for a change";
        EXPECT_EQ(showModify, c.ShowModify) << label;
        if (c.Edge || c.Corner) {
            EXPECT_EQ(State.DragHandle, c.Code) << label;
        }
    }
}

TEST_F(DragTest, DragFrameSwallowsThenRecordsThenChanges) {
    const TDragGeometry g{1243, 800, 243};
    PressMouse(State, 25, true);
    State.MouseMoveArmed = false; // as the redraw after the press leaves it
    const TFields start = Get();

    // The first move only sets the start point and the second records its point without changing
    // the object. Only the third moves it, 10 pixels at 0.8 units each, and moving right lowers X.
    EXPECT_EQ(MovePointer(State, g, 100, 100, false), TDragResult::Swallowed);
    EXPECT_FALSE(State.Modified);
    EXPECT_EQ(MovePointer(State, g, 110, 100, false), TDragResult::Recorded);
    EXPECT_TRUE(State.Modified) << "a press and two moves mark the scene";
    EXPECT_EQ(Get(), start);
    EXPECT_EQ(MovePointer(State, g, 120, 100, false), TDragResult::Changed);
    EXPECT_FLOAT_EQ(Object().XPos(), start[FieldXPos] - 8); // 10 pixels of 0.8 to the right

    // Left of the window: only recorded, and the next point inside starts afresh.
    EXPECT_EQ(MovePointer(State, g, -5, 100, false), TDragResult::Recorded);
    // 130 becomes the new start, so 125 then moves 5 pixels left and adds 4 back to X.
    EXPECT_EQ(MovePointer(State, g, 130, 100, false), TDragResult::Recorded);
    EXPECT_FLOAT_EQ(Object().XPos(), start[FieldXPos] - 8);
    EXPECT_EQ(MovePointer(State, g, 125, 100, false), TDragResult::Changed);
    EXPECT_FLOAT_EQ(Object().XPos(), start[FieldXPos] - 4);

    // Release parks LastMouseX at -100 and clears the move, so later motion is only a hover.
    ReleaseMouse(State);
    EXPECT_EQ(State.LastMouseX, -100);
    EXPECT_FALSE(State.MovingObject);
    EXPECT_EQ(MovePointer(State, g, 300, 300, false), TDragResult::Hover);
}

// Delete the first of two cubes, then press on the other: Undo must still bring the
// deleted one back unless the press went on to change something.
TEST_F(DragTest, APressTakesItsSnapshotAtTheFirstChangeOnly) {
    const TDragGeometry g{1243, 800, 243};
    struct TCase {
        const char* Label;
        int Code;
        std::vector<std::pair<int, int>> Moves; // after the swallowed first move
        bool Snap;
        int UndoCountAfter;
    };
    // Each case starts from two cubes with the first deleted, and UndoCount reads as the object
    // count of the last snapshot. When the drag changes nothing, the delete's two-cube snapshot
    // survives and Undo brings back both, with the kept cube at index 2. Once something changes,
    // the press snapshot of one cube replaces it.
    const TCase cases[] = {
        {"click on the object", 25, {}, false, 2},
        {"press, one recorded move", 25, {{100, 100}}, false, 2},
        {"edge handle, one recorded move", 9, {{100, 100}}, false, 2},
        {"a move that snaps back", 25, {{100, 100}, {101, 100}}, true, 2},
        {"a move", 25, {{100, 100}, {110, 100}}, false, 1},
        {"a corner resize", 20, {{100, 100}, {100, 90}}, false, 1},
        {"an edge resize", 9, {{100, 100}, {100, 90}}, false, 1},
    };
    for (const TCase& c : cases) {
        SetUp();
        State.Objects[2] = NewObjectOfType(TypeCube);
        State.ObjectCount = 2;
        const auto kept = State.Objects[2];
        ASSERT_TRUE(DeleteSelected(State));
        State.SelectedIndex = 1;
        // With snapping on, the snapping case's one-pixel step moves 0.8 units and snaps back to
        // the same value, so it counts as no change.
        State.SnapToGrid = c.Snap;

        PressMouse(State, c.Code, true);
        State.MouseMoveArmed = false;
        // This first move is swallowed, as in the drag frame test.
        MovePointer(State, g, 90, 90, false);
        for (auto [x, y] : c.Moves)
            MovePointer(State, g, x, y, false);
        ReleaseMouse(State);
        EXPECT_FALSE(State.PressSnapshotPending) << c.Label;

        ASSERT_EQ(State.UndoCount, c.UndoCountAfter) << c.Label;
        // Undo restores the last snapshot; the kept cube sits at the index equal to that
        // snapshot's object count.
        UndoLastChange(State);
        EXPECT_EQ(State.ObjectCount, c.UndoCountAfter) << c.Label;
        EXPECT_EQ(State.Objects[c.UndoCountAfter], kept) << c.Label;
    }
}

TEST_F(DragTest, ADragEndsWhenNoneOfItsButtonsIsHeld) {
    const struct {
        int Code;
        bool LeftPress, LeftHeld, OtherHeld, Ends;
    } cases[] = {
        {25, true, true, false, false},        // moving with the left button down
        {25, true, false, true, true},         // only another button down
        {25, true, false, false, true},        // no button at all
        {8, true, false, false, true},         // an edge drag
        {16, true, true, false, false},        // a corner drag still held
        {25, false, false, true, false},       // rotating with its button down
        {25, false, true, false, true},        // rotating, only the left button down
        {PickNone, true, false, false, false}, // a miss starts no drag
    };
    // A drag from a left press lasts while the left button is held, and a rotation from another
    // button lasts while that button is held. Ending the drag resets LastMouseX to -100 and clears
    // the drag modes. A left miss started nothing, so there is nothing to end.
    for (const auto& c : cases) {
        SetUp();
        PressMouse(State, c.Code, c.LeftPress);
        // Set so that the reset to -100 can be seen.
        State.LastMouseX = 50;
        const std::string label = "code " + std::to_string(c.Code) +
                                  (c.LeftPress ? " left" : " other") + " held " +
                                  std::to_string(c.LeftHeld) + std::to_string(c.OtherHeld);
        EXPECT_EQ(EndDragWithoutButtons(State, c.LeftHeld, c.OtherHeld), c.Ends) << label;
        if (c.Ends) {
            EXPECT_EQ(State.LastMouseX, -100) << label;
            EXPECT_FALSE(State.MovingObject || State.ResizingByEdge || State.RotatingObject)
                << label;
        }
    }
}

TEST_F(DragTest, ARotateDragWithNothingSelectedChangesNothing) {
    const TDragGeometry g{1243, 800, 243};
    State.SelectedIndex = 0;
    // A non-left miss still arms rotation, as the press test shows, but with no selection the
    // moves change nothing and the scene stays unmodified.
    PressMouse(State, PickNone, false);
    State.MouseMoveArmed = true;
    const TFields start = Get();
    for (int x : {100, 150, 200})
        MovePointer(State, g, x, x, false);
    EXPECT_EQ(Get(), start);
    EXPECT_FALSE(State.Modified);
}

TEST(PointerShape, FollowsWhatLiesUnderThePointer) {
    // Handles 8, 9, 12 and 13 size vertically and 10, 11, 14 and 15 horizontally. Codes 16 and 23
    // size in all directions, 24 and a miss show the arrow, and 25 and 123 show the hand.
    const std::pair<int, TPointerShape> cases[] = {
        {PickNone, TPointerShape::Arrow},    {8, TPointerShape::SizeVertical},
        {9, TPointerShape::SizeVertical},    {12, TPointerShape::SizeVertical},
        {13, TPointerShape::SizeVertical},   {10, TPointerShape::SizeHorizontal},
        {11, TPointerShape::SizeHorizontal}, {14, TPointerShape::SizeHorizontal},
        {15, TPointerShape::SizeHorizontal}, {16, TPointerShape::SizeAll},
        {23, TPointerShape::SizeAll},        {24, TPointerShape::Arrow},
        {25, TPointerShape::Hand},           {123, TPointerShape::Hand},
    };
    for (auto [code, shape] : cases)
        EXPECT_EQ(PointerShapeFor(code), shape) << code;
}

} // namespace
