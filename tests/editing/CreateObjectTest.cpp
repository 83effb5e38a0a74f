// The create command: names counted per class, selection, undo snapshot, the full scene.
#include "editing/CreateObject.h"
#include "editing/EditorState.h"
#include "editing/UndoList.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

namespace {

class CreateObjectTest : public testing::Test {
protected:
    void SetUp() override { ResetScene(State); }

    // Objects is indexed from 1, so right after the call the created object sits at index
    // ObjectCount; its name is returned.
    std::string Create(int typeId) {
        EXPECT_EQ(CreateObject(State, typeId), TCreateResult::Created);
        return State.Objects[State.ObjectCount]->Data.Name;
    }

    // The delete command's list step: close the gap at index.
    void Delete(int index) {
        // Shifts each later slot down by one and drops the count; the old last slot keeps its
        // pointer.
        for (int i = index; i < State.ObjectCount; ++i)
            State.Objects[i] = State.Objects[i + 1];
        --State.ObjectCount;
    }

    TEditorState State;
};

TEST_F(CreateObjectTest, NamesCountTheObjectsOfTheSameClassPresent) {
    EXPECT_EQ(Create(TypeCube), "Cube0");
    EXPECT_EQ(Create(TypeCube), "Cube1");
    // Removes Cube0. One cube remains, so the next one is named Cube1 again.
    Delete(1);
    EXPECT_EQ(Create(TypeCube), "Cube1") << "names repeat: counted, not numbered";

    EXPECT_EQ(Create(TypeCylinder), "Cylinder0");
    EXPECT_EQ(Create(TypeCylinder), "Cylinder1");
    EXPECT_EQ(Create(TypeCone), "Cone0") << "cones and cylinders are counted apart";
    EXPECT_EQ(Create(TypeCylinder), "Cylinder2");
    EXPECT_EQ(Create(TypeDodecahedron), "Dodecahedron0");
}

TEST_F(CreateObjectTest, NewObjectIsSelectedModifiedAndUndoable) {
    Create(TypeCube);
    // Cleared and set here so the next create can be seen to set Modified and clear
    // MouseMoveArmed.
    State.Modified = false;
    State.MouseMoveArmed = true;

    Create(TypeSphere);
    ASSERT_EQ(State.ObjectCount, 2);
    EXPECT_EQ(State.SelectedIndex, 2);
    EXPECT_TRUE(State.Modified);
    EXPECT_FALSE(State.MouseMoveArmed);
    const auto sphere = State.Objects[2];
    EXPECT_EQ(sphere->Data.ObjectType, TypeSphere);
    EXPECT_FLOAT_EQ(sphere->XPos(), 8);
    EXPECT_FLOAT_EQ(sphere->ZPos(), 8);
    EXPECT_FLOAT_EQ(sphere->Length(), 16);

    // Two creates leave one snapshot: the restore below returns the one-cube scene from just
    // before the sphere.
    EXPECT_EQ(State.UndoCount, 1) << "the snapshot is the scene without the new object";
    RestoreUndo(State);
    EXPECT_EQ(State.ObjectCount, 1);
    EXPECT_EQ(State.SelectedIndex, 0) << "the selection left the scene";
    EXPECT_EQ(State.Objects[2], sphere) << "the slot past the list still holds it";
    // Restoring again gives the same scene, since the snapshot is not used up.
    RestoreUndo(State);
    EXPECT_EQ(State.ObjectCount, 1);
}

TEST_F(CreateObjectTest, FirstObjectThenUndoLeavesAnEmptyScene) {
    Create(TypeTeapot);
    RestoreUndo(State);
    EXPECT_EQ(State.ObjectCount, 0);
}

TEST_F(CreateObjectTest, FullSceneRefusesAHundredthObjectAndChangesNothing) {
    // Cycles through twelve type ids. For i = 98 the id is FirstObjectType + 2, the cone; eight
    // earlier values of i also have i % 12 == 2, hence Cone8.
    for (int i = 0; i < MaxObjects; ++i)
        Create(FirstObjectType + i % 12);
    ASSERT_EQ(State.ObjectCount, 99);
    EXPECT_EQ(State.Objects[99]->Data.Name, "Cone8");
    State.SelectedIndex = 5;
    State.Modified = false;
    State.MouseMoveArmed = true;
    // Copies taken to show that the refused create leaves both lists untouched.
    const TObjectList objects = State.Objects;
    const TObjectList undo = State.UndoObjects;

    EXPECT_EQ(CreateObject(State, TypeCube), TCreateResult::SceneFull);
    EXPECT_EQ(State.ObjectCount, 99);
    EXPECT_EQ(State.SelectedIndex, 5);
    EXPECT_FALSE(State.Modified);
    EXPECT_TRUE(State.MouseMoveArmed);
    EXPECT_EQ(State.UndoCount, 98);
    EXPECT_EQ(State.Objects, objects);
    EXPECT_EQ(State.UndoObjects, undo);
}

TEST_F(CreateObjectTest, UnknownTypeIdCreatesNothing) {
    // Ids that CreateObject refuses; Objects[1] stays empty, as ResetScene left it.
    for (int id : {0, 13, -1}) {
        EXPECT_EQ(CreateObject(State, id), TCreateResult::UnknownType);
        EXPECT_EQ(State.ObjectCount, 0);
        EXPECT_FALSE(State.Modified);
        EXPECT_EQ(State.Objects[1], nullptr);
    }
}

} // namespace
