// Delete, cut, copy and undo on the editor state, and stepping the selection.
#include "editing/EditCommands.h"

#include "editing/CreateObject.h"
#include "editing/Dragging.h"
#include "editing/UndoList.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

namespace {

class EditCommandsTest : public testing::Test {
protected:
    // Runs again mid-test to start over; the fresh clipboard object means the cut and copy checks
    // compare against an object from no earlier step.
    void SetUp() override {
        ResetScene(State);
        State.ClipboardObject = std::make_shared<TBaseObject>();
    }
    // Clears Modified after the creates so each test sees only what its own command sets; a failed
    // ASSERT returns from this helper only.
    void Create(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(CreateObject(State, TypeCube), TCreateResult::Created);
        State.Modified = false;
    }
    // Names of objects 1 to ObjectCount, in list order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 1; i <= State.ObjectCount; ++i)
            names.push_back(State.Objects[i]->Data.Name);
        return names;
    }
    using TNames = std::vector<std::string>;

    TEditorState State;
};

TEST_F(EditCommandsTest, DeleteClosesTheGapAndUndoPutsTheObjectBack) {
    Create(3);
    State.SelectedIndex = 2;
    ASSERT_TRUE(DeleteSelected(State));
    EXPECT_EQ(Names(), (TNames{"Cube0", "Cube2"}));
    // Deleting clears the selection, so a second delete has nothing to remove.
    EXPECT_EQ(State.SelectedIndex, 0);
    EXPECT_TRUE(State.Modified);
    EXPECT_FALSE(DeleteSelected(State)) << "nothing selected";

    State.Modified = false;
    // Undo marks the scene modified. The snapshot survives it, so a second undo changes nothing.
    UndoLastChange(State);
    EXPECT_EQ(Names(), (TNames{"Cube0", "Cube1", "Cube2"}));
    EXPECT_TRUE(State.Modified);
    UndoLastChange(State);
    EXPECT_EQ(Names(), (TNames{"Cube0", "Cube1", "Cube2"})) << "two undos equal one";
}

TEST_F(EditCommandsTest, UndoAfterCreatingNeverLetsADeleteDropARealObject) {
    Create(2);
    ASSERT_EQ(State.SelectedIndex, 2);
    // Cube1 was selected at index 2, past the restored list, so the selection is cleared and a
    // delete has nothing to drop.
    UndoLastChange(State);
    EXPECT_EQ(Names(), (TNames{"Cube0"}));
    EXPECT_EQ(State.SelectedIndex, 0) << "the selection left the scene";
    EXPECT_FALSE(DeleteSelected(State));
    EXPECT_EQ(Names(), (TNames{"Cube0"}));

    // Index 1 is still inside the one-object list after undo, so the selection is kept.
    State.SelectedIndex = 1; // the last object of the list stays selected
    UndoLastChange(State);
    EXPECT_EQ(State.SelectedIndex, 1);
}

TEST_F(EditCommandsTest, WhatUndoGivesBackByTheLastSnapshot) {
    // Create: the new object leaves.
    Create(2);
    UndoLastChange(State);
    EXPECT_EQ(Names(), (TNames{"Cube0"}));

    // Cut: the object comes back at its place, alive in the clipboard slot too.
    SetUp();
    Create(3);
    State.SelectedIndex = 1;
    std::shared_ptr<TBaseObject> first = State.Objects[1];
    // Cut takes the object out of the list, while the clipboard holds that same object flagged
    // Clipped and paste becomes possible.
    ASSERT_TRUE(CutSelected(State));
    EXPECT_EQ(State.ClipboardObject, first);
    EXPECT_TRUE(first->Data.Clipped);
    EXPECT_TRUE(EditCommandStateOf(State).CanPaste);
    UndoLastChange(State);
    EXPECT_EQ(Names(), (TNames{"Cube0", "Cube1", "Cube2"}));

    // A move drag: the list is the same, the object keeps its new place.
    SetUp();
    Create(2);
    State.SnapToGrid = false;
    const float start = State.Objects[1]->XPos();
    // The first move is swallowed, the second recorded, and the third moves the object by 10
    // pixels.
    PressMouse(State, ObjectNameBase + 1, true);
    for (int x : {100, 100, 110})
        MovePointer(State, {1243, 800, 243}, x, 100, false);
    ReleaseMouse(State);
    ASSERT_NE(State.Objects[1]->XPos(), start);
    const float moved = State.Objects[1]->XPos();
    State.Modified = false;
    // The restored list holds the same object, which keeps its moved X, and nothing is marked
    // modified.
    UndoLastChange(State);
    EXPECT_EQ(Names(), (TNames{"Cube0", "Cube1"}));
    EXPECT_FLOAT_EQ(State.Objects[1]->XPos(), moved);
    EXPECT_FALSE(State.Modified) << "nothing changed";

    // None since the scene was reset: it stays empty.
    SetUp();
    // With no snapshot since ResetScene, undo leaves the scene empty.
    UndoLastChange(State);
    EXPECT_EQ(State.ObjectCount, 0);
}

TEST_F(EditCommandsTest, CopyMarksTheObjectAndLeavesTheScene) {
    Create(2);
    State.SelectedIndex = 1;
    ASSERT_TRUE(CopySelected(State));
    EXPECT_EQ(Names(), (TNames{"Cube0", "Cube1"}));
    EXPECT_EQ(State.ClipboardObject, State.Objects[1]);
    EXPECT_TRUE(State.Objects[1]->Data.Clipped);
    EXPECT_TRUE(State.Modified) << "the flag is saved with the object";
    State.Modified = false;
    ASSERT_TRUE(CopySelected(State));
    EXPECT_FALSE(State.Modified) << "a second copy changes nothing";
    State.SelectedIndex = 0;
    EXPECT_FALSE(CopySelected(State));
    EXPECT_FALSE(CutSelected(State));
}

TEST_F(EditCommandsTest, PageUpAndDownCycleThroughTheList) {
    // With an empty list both steps leave the selection at 0.
    SelectNext(State);
    EXPECT_EQ(State.SelectedIndex, 0);
    SelectPrevious(State);
    EXPECT_EQ(State.SelectedIndex, 0);

    Create(3);
    const std::pair<void (*)(TEditorState&), std::vector<int>> walks[] = {
        {SelectNext, {1, 2, 3, 1}},
        {SelectPrevious, {3, 2, 1, 3}},
    };
    for (const auto& [step, expected] : walks) {
        // Each walk starts at the end it wraps from: next goes from 3 to 1, previous from 1 to 3.
        State.SelectedIndex = step == SelectNext ? 3 : 1;
        for (int index : expected) {
            step(State);
            EXPECT_EQ(State.SelectedIndex, index);
        }
    }
    EXPECT_FALSE(State.Modified);
    // Stepping takes no snapshot; the count of 2 is the one Create(3) left, the scene before its
    // third cube.
    EXPECT_EQ(State.UndoCount, 2) << "no snapshot";
}

} // namespace
