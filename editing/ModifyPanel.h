// The Modify page's rules: the texts it shows for the selected object, applying typed
// values, the three resets, the colour and the texture tiling.
#pragma once

#include "editing/EditorState.h"
#include "editing/TransformFields.h"

#include <array>
#include <optional>
#include <string>

using TTransformTexts = std::array<std::string, TransformFieldCount>;

// The nine field texts, in field order, in the number format of the panel.
TTransformTexts TransformTextsOf(const TBaseObject& object, char separator = '.');

struct TApplyResult {
    bool Changed = false;                   // some field was stored
    std::optional<std::string> InvalidText; // the first field that is not a number
};

// Stores, in field order, every field whose text differs from the text the panel showed
// when it was filled; the others keep their exact values (a rounded text would move
// them). Stops at the first text that is not a valid number: fields before it stay
// applied. Sets Modified when anything was stored. Nothing happens without a selection.
TApplyResult ApplyTypedValues(TEditorState& state, const TTransformTexts& shown,
                              const TTransformTexts& typed, char separator = '.');

// Each acts on the selected object and sets Modified; false without a selection.
bool ResetSelectedPosition(TEditorState& state); // back to its home position
bool ResetSelectedRotation(TEditorState& state); // all three angles 0
bool ResetSelectedSize(TEditorState& state);     // 16 x 16 x 16
bool SetSelectedColour(TEditorState& state, const TCGRGBA& colour);
enum class TTilingAxis { Horizontal, Vertical };
bool SetSelectedTiling(TEditorState& state, TTilingAxis axis, int value);
