// The nine transform properties of an object, in the order the Modify panel shows and
// applies them, read and written through the object's setters.
#pragma once

class TBaseObject;

enum TTransformField {
    FieldXPos,
    FieldYPos,
    FieldZPos,
    FieldXRot,
    FieldYRot,
    FieldZRot,
    FieldLength,
    FieldWidth,
    FieldHeight,
    TransformFieldCount
};

float GetField(const TBaseObject& object, TTransformField field);
// Through the setter: a negative ZPos is refused, a size change marks the geometry.
void SetField(TBaseObject& object, TTransformField field, float value);
