// The create command of the Create page: a new primitive, named, selected, undoable.
#include "editing/CreateObject.h"

#include "editing/EditorState.h"
#include "editing/UndoList.h"
#include "scene/ObjectTypes.h"

#include <typeinfo>

namespace {
// Objects of exactly the same class: cones and cylinders are counted apart.
int CountOfClass(const TEditorState& state, const TBaseObject& object) {
    int n = 0;
    for (int i = 1; i <= state.ObjectCount; ++i)
        if (state.Objects[i] && typeid(*state.Objects[i]) == typeid(object))
            ++n;
    return n;
}
} // namespace

TCreateResult CreateObject(TEditorState& state, int typeId) {
    if (state.ObjectCount >= MaxObjects)
        return TCreateResult::SceneFull;
    std::shared_ptr<TBaseObject> object = NewObjectOfType(typeId);
    if (!object)
        return TCreateResult::UnknownType;

    state.Objects[state.ObjectCount + 1] = object;
    const int n = CountOfClass(state, *object);
    object->Data.Name = ToShortString(TypeName(typeId) + std::to_string(n));
    SaveUndo(state); // the snapshot is the scene without the new object
    ++state.ObjectCount;
    state.SelectedIndex = state.ObjectCount;
    state.MouseMoveArmed = false; // the next mouse move over the view is swallowed
    state.Modified = true;
    return TCreateResult::Created;
}
