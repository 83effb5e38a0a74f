// The nine transform properties of an object, read and written through its setters.
#include "editing/TransformFields.h"

#include "scene/BaseObject.h"

// FieldHeight and any value outside the enum, TransformFieldCount included, fall to the last case
// and read Height, so every path returns a value.
float GetField(const TBaseObject& object, TTransformField field) {
    switch (field) {
    case FieldXPos:
        return object.XPos();
    case FieldYPos:
        return object.YPos();
    case FieldZPos:
        return object.ZPos();
    case FieldXRot:
        return object.XRot();
    case FieldYRot:
        return object.YRot();
    case FieldZRot:
        return object.ZRot();
    case FieldLength:
        return object.Length();
    case FieldWidth:
        return object.Width();
    case FieldHeight:
    default:
        return object.Height();
    }
}

// Each case returns the result of a void setter call; as in GetField, an unknown field falls
// through to SetHeight, so an out-of-range value writes the height.
void SetField(TBaseObject& object, TTransformField field, float value) {
    switch (field) {
    case FieldXPos:
        return object.SetXPos(value);
    case FieldYPos:
        return object.SetYPos(value);
    case FieldZPos:
        return object.SetZPos(value);
    case FieldXRot:
        return object.SetXRot(value);
    case FieldYRot:
        return object.SetYRot(value);
    case FieldZRot:
        return object.SetZRot(value);
    case FieldLength:
        return object.SetLength(value);
    case FieldWidth:
        return object.SetWidth(value);
    case FieldHeight:
    default:
        return object.SetHeight(value);
    }
}
