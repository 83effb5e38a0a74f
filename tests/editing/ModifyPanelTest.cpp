// The Modify page's rules: the number format, reading typed numbers, applying the changed
// fields in order, and the resets, colour and tiling commands.
#include "editing/ModifyPanel.h"

#include "editing/NumberFormat.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Values are rounded to three significant digits. Below 1000 they show with two decimals, so
// 12.345 gives 12.30. Larger values show as mantissa and exponent with trailing zeros dropped:
// 1036 gives 1.04E3 and 5000 gives 5E3. The rounded value picks the form, so 999.996 rounds to
// 1000 and shows 1E3. -0.001 rounds to zero and loses its sign.
TEST(NumberFormat, ThreeSignificantDigitsInFixedOrExponentForm) {
    const std::pair<float, const char*> cases[] = {
        {16, "16.00"},        {0, "0.00"},       {-5.5f, "-5.50"},    {12.345f, "12.30"},
        {123.456f, "123.00"}, {0.5f, "0.50"},    {0.996f, "1.00"},    {9.996f, "10.00"},
        {0.004f, "0.00"},     {-0.001f, "0.00"}, {1234.5f, "1.23E3"}, {5000, "5E3"},
        {-5000, "-5E3"},      {999.996f, "1E3"}, {1036, "1.04E3"},    {-12000, "-1.2E4"},
        {3e38f, "3E38"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(FormatTransformValue(value), text) << value;
    // The second argument is the decimal separator, and it is used in both the fixed and the
    // exponent form.
    EXPECT_EQ(FormatTransformValue(-5.5f, ','), "-5,50");
    EXPECT_EQ(FormatTransformValue(1234.5f, ','), "1,23E3");
    const std::vector<std::string> widest = {"-999,00", "-888,00", "-9,99E37", "-8,88E37",
                                             "-3,39E38"};
    EXPECT_EQ(WidestTransformTexts(','), widest);
}

TEST(NumberFormat, ReadsOnlyFiniteNumbersWithinTheSingleRange) {
    const std::pair<const char*, float> good[] = {
        {"250", 250}, {" -5 ", -5},        {"+2.5", 2.5f}, {"1.23E3", 1230}, {"5e3", 5000},
        {".5", 0.5f}, {"3.4e38", 3.4e38f}, {"1e+3", 1000}, {"1E-2", 0.01f},  {"-2.5E+1", -25}};
    for (auto [text, value] : good) {
        ASSERT_TRUE(ParseFloatValue(text).has_value()) << text;
        EXPECT_FLOAT_EQ(*ParseFloatValue(text), value) << text;
    }
    // A text is refused if it is not consumed whole, is not finite, or lies beyond the float
    // range. So 1e39 fails even though a double could hold it.
    for (const char* bad : {"", "  ", "abc", "12abc", "1,000", "nan", "inf", "-infinity", "1e39",
                            "-1e39", "1e400", "0x10", "1..2", "--1"})
        EXPECT_FALSE(ParseFloatValue(bad).has_value()) << bad;
    EXPECT_FLOAT_EQ(*ParseFloatValue("2,5", ','), 2.5f);
    // With ',' as the separator a '.' is not accepted, so "2.5" is refused rather than read as 2.
    EXPECT_FALSE(ParseFloatValue("2.5", ',').has_value());
    EXPECT_EQ(InvalidFloatMessage("abc"), "'abc' is not a valid floating point value");
}

class ModifyPanelTest : public testing::Test {
protected:
    // The scene is reset, then a cube is placed in slot 1 and selected. Its X of 1036 shows as the
    // rounded text 1.04E3, which lets later tests tell an applied text from a kept value.
    void SetUp() override {
        ResetScene(State);
        State.Objects[1] = NewObjectOfType(TypeCube);
        State.ObjectCount = 1;
        State.SelectedIndex = 1;
        Object().SetXPos(1036);
        Object().SetYPos(123.456f);
        Object().SetZPos(7);
    }
    TBaseObject& Object() { return *State.Objects[1]; }

    TEditorState State;
};

TEST_F(ModifyPanelTest, OnlyTheFieldsTheUserChangedAreStored) {
    const TTransformTexts shown = TransformTextsOf(Object());
    EXPECT_EQ(shown[FieldXPos], "1.04E3");
    TTransformTexts typed = shown;
    typed[FieldHeight] = "20";
    // Typed texts are compared one by one with the shown ones. Only Height differs, so only it is
    // parsed and stored. X therefore keeps 1036 instead of becoming 1040.
    const TApplyResult result = ApplyTypedValues(State, shown, typed);
    EXPECT_TRUE(result.Changed);
    EXPECT_FALSE(result.InvalidText);
    EXPECT_FLOAT_EQ(Object().Height(), 20);
    EXPECT_FLOAT_EQ(Object().XPos(), 1036) << "the rounded text must not move it";
    EXPECT_FLOAT_EQ(Object().YPos(), 123.456f);
    EXPECT_TRUE(State.Modified);
}

TEST_F(ModifyPanelTest, AnInvalidFieldStopsTheApplyAfterTheFieldsBeforeIt) {
    const TTransformTexts shown = TransformTextsOf(Object());
    TTransformTexts typed = shown;
    typed[FieldXPos] = "250";
    typed[FieldZPos] = "-5"; // refused by the object, not an error
    typed[FieldYRot] = "abc";
    typed[FieldZRot] = "30";
    typed[FieldLength] = "1e39";
    // Changed fields apply in field order. X takes 250, and the object keeps Z at 7 when given -5.
    // The invalid YRot text stops the run before ZRot and Length. The fields already applied stay
    // and mark the scene modified.
    const TApplyResult result = ApplyTypedValues(State, shown, typed);
    ASSERT_TRUE(result.InvalidText);
    EXPECT_EQ(*result.InvalidText, "abc");
    EXPECT_FLOAT_EQ(Object().XPos(), 250);
    EXPECT_FLOAT_EQ(Object().ZPos(), 7);
    EXPECT_FLOAT_EQ(Object().ZRot(), 0);
    EXPECT_TRUE(State.Modified);

    typed[FieldYRot] = "45";
    // The same shown texts are compared again, so X is applied once more and YRot now passes. ZRot
    // takes 30, and Length stops on 1e39 being outside the float range, keeping 16.
    EXPECT_EQ(*ApplyTypedValues(State, shown, typed).InvalidText, "1e39");
    EXPECT_FLOAT_EQ(Object().ZRot(), 30);
    EXPECT_FLOAT_EQ(Object().Length(), 16);
}

TEST_F(ModifyPanelTest, NothingHappensWithoutASelectionOrAChange) {
    const TTransformTexts shown = TransformTextsOf(Object());
    EXPECT_FALSE(ApplyTypedValues(State, shown, shown).Changed);
    EXPECT_FALSE(State.Modified);
    State.SelectedIndex = 0;
    TTransformTexts typed = shown;
    typed[FieldXPos] = "1";
    // With SelectedIndex 0 there is no object to change, so even a changed text reports no change.
    EXPECT_FALSE(ApplyTypedValues(State, shown, typed).Changed);
    for (bool (*command)(TEditorState&) :
         {ResetSelectedPosition, ResetSelectedRotation, ResetSelectedSize})
        EXPECT_FALSE(command(State));
    EXPECT_FALSE(SetSelectedColour(State, MakeRGBA(1, 0, 0, 1)));
    EXPECT_FALSE(State.Modified);
}

TEST_F(ModifyPanelTest, ResetsColourAndTilingChangeTheObjectAndMarkTheScene) {
    Object().SetXRot(10);
    Object().SetYRot(20);
    Object().SetZRot(30);
    Object().SetLength(3);
    Object().SetWidth(4);
    Object().SetHeight(5);
    // The rotations and sizes are set first so that each reset has something visible to undo. With
    // an object selected, each reset returns true and marks the scene modified.
    ASSERT_TRUE(ResetSelectedPosition(State));
    EXPECT_TRUE(State.Modified);
    EXPECT_EQ(Object().Data.Position.x, Object().Data.HomePosition.x);
    EXPECT_EQ(Object().Data.Position.y, Object().Data.HomePosition.y);
    EXPECT_EQ(Object().Data.Position.z, Object().Data.HomePosition.z);
    ASSERT_TRUE(ResetSelectedRotation(State));
    EXPECT_EQ(TransformTextsOf(Object())[FieldXRot], "0.00");
    EXPECT_EQ(Object().YRot(), 0);
    EXPECT_EQ(Object().ZRot(), 0);
    ASSERT_TRUE(ResetSelectedSize(State));
    EXPECT_EQ(Object().Length(), 16);
    EXPECT_EQ(Object().Width(), 16);
    EXPECT_EQ(Object().Height(), 16);

    // The colour integer carries red in its lowest byte, so 0x0000FF gives an R of 1.
    ASSERT_TRUE(SetSelectedColour(State, ColorIntToRGBA(0x0000FF, 1.0f)));
    EXPECT_FLOAT_EQ(Object().Data.Colour.R, 1);
    EXPECT_FLOAT_EQ(Object().Data.Colour.A, 1);
    Object().Data.HorzTiling = 0;
    // Horizontal tiling is set to 0 beforehand, so the check below shows that a vertical change
    // leaves it alone.
    ASSERT_TRUE(SetSelectedTiling(State, TTilingAxis::Vertical, 7));
    EXPECT_EQ(Object().Data.VertTiling, 7);
    EXPECT_EQ(Object().Data.HorzTiling, 0) << "only the spinner pressed reaches the object";
    ASSERT_TRUE(SetSelectedTiling(State, TTilingAxis::Horizontal, 3));
    EXPECT_EQ(Object().Data.HorzTiling, 3);
}

} // namespace
