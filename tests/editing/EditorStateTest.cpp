// A scene reset restores every view and display default and empties the scene; the
// edit commands follow the selection, the clipboard slot and the switches.
#include "editing/EditorState.h"
#include "editing/EditCommands.h"
#include "editing/UndoList.h"
#include "editing/ViewCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Every field is first moved away from its default. ZoomIn and RotateSceneLeft change the view
// bounds and the rotation. So each expectation below can pass only if ResetScene itself writes
// that default.
TEST(ResetScene, RestoresEveryDefaultAfterAnEditedSession) {
    TEditorState s;
    // Objects is indexed from 1 up to ObjectCount, and a SelectedIndex of 0 stands for no
    // selection.
    s.Objects[1] = std::make_shared<TBaseObject>();
    s.Objects[2] = std::make_shared<TBaseObject>();
    s.ObjectCount = 2;
    s.SelectedIndex = 2;
    s.UndoObjects[1] = s.Objects[1];
    s.UndoCount = 1;
    s.SceneFileName = "/tmp/house.cgs";
    s.ViewIndex = ViewSide;
    s.RenderMode = RenderTextured;
    s.GridSize = 32;
    s.AxisLength = 1;
    ZoomIn(s);
    RotateSceneLeft(s);
    s.ScreenScaleOffset = 7;
    s.ScreenScaleBase = 3;
    s.Modified = true;
    s.ShowGrid = false;
    s.SnapToGrid = false;
    s.ShowObjectAxes = true;
    s.ShowWorldAxes = false;
    s.ClearColor = MakeRGBA(0, 0, 0, 1);

    ResetScene(s);

    EXPECT_EQ(s.ObjectCount, 0);
    EXPECT_EQ(s.SelectedIndex, 0);
    EXPECT_EQ(s.UndoCount, 0);
    EXPECT_TRUE(s.SceneFileName.empty());
    // With an empty SceneFileName the caption shows the placeholder name <noname.cgs>.
    EXPECT_EQ(SceneCaption(s), "Tessarine - <noname.cgs>");
    EXPECT_EQ(s.ViewIndex, ViewDuvu);
    EXPECT_EQ(s.RenderMode, RenderShaded);
    EXPECT_EQ(s.GridSize, 8);
    EXPECT_FLOAT_EQ(s.AxisLength, 5000);
    EXPECT_FLOAT_EQ(s.ViewLeft, -100);
    EXPECT_FLOAT_EQ(s.ViewRight, 100);
    EXPECT_FLOAT_EQ(s.ViewBottom, -100);
    EXPECT_FLOAT_EQ(s.ViewTop, 100);
    EXPECT_EQ(s.ScreenScaleOffset, 0);
    EXPECT_EQ(s.ScreenScaleBase, 1000);
    EXPECT_EQ(s.SceneRotation, 0);
    EXPECT_FALSE(s.Modified);
    EXPECT_TRUE(s.ShowGrid);
    EXPECT_TRUE(s.SnapToGrid);
    EXPECT_FALSE(s.ShowObjectAxes);
    EXPECT_TRUE(s.ShowWorldAxes);
    // Only red, green and blue are checked, and each must come back as 202 out of 255. Alpha is
    // not checked.
    for (float c : {s.ClearColor.R, s.ClearColor.G, s.ClearColor.B})
        EXPECT_FLOAT_EQ(c, 202.0f / 255.0f);
}

TEST(ResetScene, ShowsTheFileNameWithoutItsFolderInTheCaption) {
    TEditorState s;
    s.SceneFileName = "/home/ann/house.cgs";
    // Only the part after the last slash reaches the caption, and a name without a folder shows
    // unchanged.
    EXPECT_EQ(SceneCaption(s), "Tessarine - <house.cgs>");
    s.SceneFileName = "garden.cgs";
    EXPECT_EQ(SceneCaption(s), "Tessarine - <garden.cgs>");
}

// The snapshot holds every object of the scene, the last one included, and undo puts
// every one of them back in its place.
TEST(Undo, SnapshotHoldsEveryObjectTheLastOneIncluded) {
    TEditorState s;
    std::vector<std::shared_ptr<TBaseObject>> scene;
    for (int i = 1; i <= 3; ++i) {
        scene.push_back(std::make_shared<TBaseObject>());
        s.Objects[i] = scene.back();
    }
    s.ObjectCount = 3;
    // SaveUndo copies the first ObjectCount slots, so a count of 3 shows the object in slot 3 was
    // taken too.
    SaveUndo(s);
    EXPECT_EQ(s.UndoCount, 3);

    for (int i = 1; i <= 3; ++i)
        s.Objects[i] = std::make_shared<TBaseObject>();
    s.ObjectCount = 1;
    RestoreUndo(s);
    ASSERT_EQ(s.ObjectCount, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(s.Objects[i], scene[size_t(i - 1)]) << "object " << i;
}

TEST(EditCommands, FollowSelectionClipboardAndSwitches) {
    TEditorState s;
    s.ClipboardObject = std::make_shared<TBaseObject>();
    // The clipboard holds an object whose Clipped flag is still false, so paste stays off. With no
    // selection, cut and copy are off as well.
    TEditCommandState c = EditCommandStateOf(s);
    EXPECT_FALSE(c.CanCut);
    EXPECT_FALSE(c.CanCopy);
    EXPECT_FALSE(c.CanPaste);
    EXPECT_TRUE(c.SnapDown);
    EXPECT_TRUE(c.GridDown);
    EXPECT_TRUE(c.WorldAxesDown);

    s.Objects[1] = std::make_shared<TBaseObject>();
    s.ObjectCount = 1;
    s.SelectedIndex = 1;
    // Paste follows the Clipped flag of the clipboard object, not merely the object being there.
    s.ClipboardObject->Data.Clipped = true;
    s.SnapToGrid = s.ShowGrid = s.ShowWorldAxes = false;
    c = EditCommandStateOf(s);
    EXPECT_TRUE(c.CanCut);
    EXPECT_TRUE(c.CanCopy);
    EXPECT_TRUE(c.CanPaste);
    EXPECT_FALSE(c.SnapDown);
    EXPECT_FALSE(c.GridDown);
    EXPECT_FALSE(c.WorldAxesDown);

    // A selection left beyond the scene by an undo is no object to cut.
    s.ObjectCount = 0;
    // Cut and copy need SelectedIndex within 1..ObjectCount, and index 1 with a count of 0 falls
    // outside that range.
    c = EditCommandStateOf(s);
    EXPECT_FALSE(c.CanCut);
    EXPECT_FALSE(c.CanCopy);
}
} // namespace
