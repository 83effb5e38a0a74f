// The Select page's tree: which object a node of it selects.
#include "editing/SceneTree.h"

int ObjectIndexForNode(const TEditorState& state, const TBaseObject* nodeObject,
                       const std::string& name) {
    if (nodeObject)
        for (int i = 1; i <= state.ObjectCount; ++i)
            if (state.Objects[i].get() == nodeObject)
                return i;
    for (int i = 1; i <= state.ObjectCount; ++i)
        if (state.Objects[i]->Data.Name == name)
            return i;
    return 0;
}
