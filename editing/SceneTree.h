// The Select page's tree: which object a node of it selects.
#pragma once

#include "editing/EditorState.h"

#include <string>

// The index of the object a tree node selects: the object the node was made for while
// it is in the scene (names repeat, so the name alone could pick its older namesake);
// otherwise the first object in list order that bears the node's name; 0 when none does.
int ObjectIndexForNode(const TEditorState& state, const TBaseObject* nodeObject,
                       const std::string& name);
