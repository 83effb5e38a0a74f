// The create command of the Create page: a new primitive, named, selected, undoable.
#pragma once

struct TEditorState;

// UnknownType: the id names no primitive class; nothing changes.
enum class TCreateResult { Created, SceneFull, UnknownType };

// Places a new object of the type id (1..12) after the last one, names it after its class
// and the number of objects of that exact class already present (Cube0, Cube1, ...), takes
// the undo snapshot without it, selects it and sets Modified. With 99 objects present the
// scene is full: nothing changes and SceneFull is returned. The window then shows the
// Modify page and refreshes its panels.
TCreateResult CreateObject(TEditorState& state, int typeId);
