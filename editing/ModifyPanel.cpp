// The Modify page's rules: field texts, typed values, resets, colour and tiling.
#include "editing/ModifyPanel.h"

#include "editing/NumberFormat.h"
#include "scene/BaseObject.h"

namespace {
// The value every size takes on a size reset.
constexpr float ResetSize = 16;
}

TTransformTexts TransformTextsOf(const TBaseObject& object, char separator) {
    TTransformTexts texts;
    // The texts are indexed by field number, the same order in which ApplyTypedValues reads them.
    for (int f = 0; f < TransformFieldCount; ++f)
        texts[f] = FormatTransformValue(GetField(object, TTransformField(f)), separator);
    return texts;
}

TApplyResult ApplyTypedValues(TEditorState& state, const TTransformTexts& shown,
                              const TTransformTexts& typed, char separator) {
    TApplyResult result;
    TBaseObject* object = state.Selected();
    if (!object)
        return result;
    for (int f = 0; f < TransformFieldCount; ++f) {
        // A field whose text still equals the shown text is not parsed, so its stored value stays
        // exactly as it was.
        if (typed[f] == shown[f])
            continue;
        const std::optional<float> value = ParseFloatValue(typed[f], separator);
        if (!value) {
            result.InvalidText = typed[f];
            // Stops at the first bad text. Fields before it stay applied and still set Modified;
            // later ones are not read.
            break;
        }
        SetField(*object, TTransformField(f), *value);
        result.Changed = true;
    }
    if (result.Changed)
        state.Modified = true;
    return result;
}

namespace {
// Shared by every setter below: without a selection it returns false and changes nothing.
template <typename Change> bool ChangeSelected(TEditorState& state, Change change) {
    TBaseObject* object = state.Selected();
    if (!object)
        return false;
    change(*object);
    // Set after any change, even one that writes the value already held.
    state.Modified = true;
    return true;
}
} // namespace

bool ResetSelectedPosition(TEditorState& state) {
    return ChangeSelected(state, [](TBaseObject& o) { o.ResetPosition(); });
}

bool ResetSelectedRotation(TEditorState& state) {
    return ChangeSelected(state, [](TBaseObject& o) {
        for (TTransformField f : {FieldXRot, FieldYRot, FieldZRot})
            SetField(o, f, 0);
    });
}

bool ResetSelectedSize(TEditorState& state) {
    return ChangeSelected(state, [](TBaseObject& o) {
        for (TTransformField f : {FieldLength, FieldWidth, FieldHeight})
            SetField(o, f, ResetSize);
    });
}

bool SetSelectedColour(TEditorState& state, const TCGRGBA& colour) {
    return ChangeSelected(state, [&](TBaseObject& o) { o.Data.Colour = colour; });
}

bool SetSelectedTiling(TEditorState& state, TTilingAxis axis, int value) {
    // The conditional picks which tiling field is the target; only that one is assigned.
    return ChangeSelected(state, [&](TBaseObject& o) {
        (axis == TTilingAxis::Horizontal ? o.Data.HorzTiling : o.Data.VertTiling) = value;
    });
}
