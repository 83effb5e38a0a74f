// Which object a scene-tree node selects when names repeat or its object has left.
#include "editing/SceneTree.h"

#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneTreeNode, SelectsItsOwnObjectThenTheFirstOfItsNameThenNothing) {
    TEditorState state;
    for (const char* name : {"Twin", "Other", "Twin"}) {
        state.Objects[++state.ObjectCount] = NewObjectOfType(TypeCube);
        state.Objects[state.ObjectCount]->Data.Name = name;
    }
    const auto gone = NewObjectOfType(TypeCube); // a deleted object, kept alive by undo
    const struct {
        const char* Label;
        const TBaseObject* Object;
        const char* Name;
        int Expected;
    } cases[] = {
        {"the later twin", state.Objects[3].get(), "Twin", 3},
        {"the earlier twin", state.Objects[1].get(), "Twin", 1},
        {"renamed since the rebuild", state.Objects[2].get(), "Old name", 2},
        {"gone, its name borne by others", gone.get(), "Twin", 1},
        {"gone, its name borne by none", gone.get(), "Lost", 0},
        {"no object", nullptr, "Other", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectIndexForNode(state, c.Object, c.Name), c.Expected) << c.Label;
}

} // namespace
