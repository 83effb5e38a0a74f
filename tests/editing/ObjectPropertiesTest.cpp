// The properties dialog's rules: the general number format of the price, the checked
// taking back of typed texts, and the Windows-1252 form of typed text.
#include "editing/ObjectProperties.h"

#include "editing/AnsiText.h"
#include "editing/CreateObject.h"
#include "editing/EditorState.h"
#include "editing/NumberFormat.h"
#include "scene/BaseObject.h"
#include "scene/ObjectTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GeneralNumberFormat, FifteenDigitsPlainOrWithAnExponent) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {12.5, "12.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.05, "0.05"},
        {0.00005, "5E-5"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {double(0.1f), "0.100000001490116"},
        {1, "1"},
        {-250, "-250"},
        {100000, "100000"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {-2.25e-7, "-2.25E-7"},
        {double(std::numeric_limits<float>::max()), "3.40282346638529E38"},
        {0.999999999999999, "0.999999999999999"},
        {9.9999999999999999, "10"},
        {std::nan(""), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneralValue(c.Value), c.Text) << c.Value;
    EXPECT_EQ(FormatGeneralValue(12.5, ','), "12,5");
    EXPECT_EQ(FormatGeneralValue(1.5e20, ','), "1,5E20");
}

TEST(AnsiText, TypedTextIsStoredInWindows1252AndShownBackTheSameWay) {
    const QString typed =
        QString::fromUtf8("Caf\u00e9 \u20ac5 \u201cnew\u201d \u4e2d\U0001F600 \u00ff");
    // Each character maps to one Windows-1252 byte. The euro becomes 0x80 and the curly quotes
    // become 0x93 and 0x94. Characters outside the code page become '?', and the emoji counts as
    // one character although it takes two UTF-16 units.
    const std::string stored = ToAnsiText(typed);
    EXPECT_EQ(stored, std::string("Caf\xE9 \x80"
                                  "5 \x93new\x94 ?? \xFF"));
    EXPECT_EQ(FromAnsiText(stored),
              QString::fromUtf8("Caf\u00e9 \u20ac5 \u201cnew\u201d ?? \u00ff"));

    // Every byte survives the way back and forth, the unassigned ones included.
    std::string all;
    // Byte 0 is left out. Bytes 1 to 255 include the five left unassigned in Windows-1252, which
    // must map to the same code point and back, as 0x81 does below.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(ToAnsiText(FromAnsiText(all)), all);
    EXPECT_EQ(FromAnsiText("\x9F"), QString(QChar(0x0178)));
    EXPECT_EQ(FromAnsiText("\x81"), QString(QChar(0x0081)));
}

TEST(AnsiText, CutTo255BytesAfterEncoding) {
    // 300 characters, each outside Latin-1 and each one byte in the code page.
    const QString euros(300, QChar(0x20AC));
    // The 255-byte cut counts encoded bytes, not characters.
    EXPECT_EQ(ToAnsiText(euros), std::string(255, '\x80'));
    // Characters outside the basic plane are one character, one '?'.
    QString faces;
    for (int i = 0; i < 300; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    EXPECT_EQ(ToAnsiText(faces), std::string(255, '?'));
}

class ObjectPropertiesTest : public testing::Test {
protected:
    void SetUp() override {
        ResetScene(State);
        // The created cube sits in slot 1 and is selected. Modified is cleared so that each test
        // sees only what ApplyProperties marks.
        ASSERT_EQ(CreateObject(State, TypeCube), TCreateResult::Created);
        Object().Data.Price = 12.5f;
        Object().Data.Description = "one\r\ntwo";
        State.Modified = false;
        // Shown holds the texts the dialog starts with, and each test compares its typed texts
        // against them.
        Shown = PropertyTextsOf(Object());
    }
    TBaseObject& Object() { return *State.Objects[1]; }

    TEditorState State;
    TPropertyTexts Shown;
};

TEST_F(ObjectPropertiesTest, ShowsNamePriceAndDescriptionWithPlainLineBreaks) {
    EXPECT_EQ(Shown.Name, "Cube0");
    EXPECT_EQ(Shown.Price, "12.5");
    // Stored CR LF pairs show as plain line feeds.
    EXPECT_EQ(Shown.Description, "one\ntwo");
    Object().Data.Price = 0.1f;
    EXPECT_EQ(PropertyTextsOf(Object()).Price, "0.100000001490116");
    EXPECT_EQ(PropertyTextsOf(Object(), ',').Price, "0,100000001490116");
}

TEST_F(ObjectPropertiesTest, ValidTextsAreStoredAndMarkTheSceneModified) {
    const TPropertyTexts typed{QString::fromUtf8("Chair \u20ac"), "0.1", "a\nb\nc"};
    // The name is encoded to Windows-1252, so the euro becomes 0x80. Each typed line feed is
    // stored as CR LF.
    const TPropertyApplyResult result = ApplyProperties(State, Shown, typed);
    EXPECT_TRUE(result.Applied);
    EXPECT_FALSE(result.InvalidPrice);
    EXPECT_EQ(Object().Data.Name, "Chair \x80");
    EXPECT_EQ(Object().Data.Price, 0.1f);
    EXPECT_EQ(Object().Data.Description, "a\r\nb\r\nc");
    EXPECT_TRUE(State.Modified);
}

TEST_F(ObjectPropertiesTest, AnInvalidPriceAppliesNothing) {
    const TPropertyTexts typed{"Chair", "12,5x", "new words"};
    // The price is checked before anything is stored. An invalid price therefore also keeps the
    // name and the description, and leaves Modified false.
    const TPropertyApplyResult result = ApplyProperties(State, Shown, typed);
    EXPECT_FALSE(result.Applied);
    EXPECT_EQ(result.InvalidPrice, QString("12,5x"));
    EXPECT_EQ(InvalidPrice(Shown, typed), QString("12,5x"));
    EXPECT_EQ(Object().Data.Name, "Cube0");
    EXPECT_EQ(Object().Data.Price, 12.5f);
    EXPECT_EQ(Object().Data.Description, "one\r\ntwo");
    EXPECT_FALSE(State.Modified);
}

TEST_F(ObjectPropertiesTest, UnchangedTextsKeepExactValuesAndLeaveTheSceneUnmodified) {
    Object().Data.Price = std::nanf("");
    Shown = PropertyTextsOf(Object());
    ASSERT_EQ(Shown.Price, "NAN");
    // An unchanged price text is not parsed, so the NaN, which the parser would refuse, survives.
    // With no text changed the apply succeeds yet leaves the scene unmodified.
    EXPECT_TRUE(ApplyProperties(State, Shown, Shown).Applied);
    EXPECT_TRUE(std::isnan(Object().Data.Price));
    EXPECT_EQ(Object().Data.Description, "one\r\ntwo");
    EXPECT_FALSE(State.Modified);
}

TEST_F(ObjectPropertiesTest, LongTextsAreCutTo255BytesWithoutHalfALineBreak) {
    const QString longName(300, 'n');
    QString description(254, 'd');
    description += "\nmore"; // the CR would be byte 255, its LF byte 256
    // Once the line feed becomes CR LF, the description would be 260 bytes. Cutting at 255 would
    // keep only the CR, so the whole break is dropped, leaving the 254 letters.
    ASSERT_TRUE(ApplyProperties(State, Shown, {longName, "0", description}).Applied);
    EXPECT_EQ(Object().Data.Name, std::string(255, 'n'));
    EXPECT_EQ(Object().Data.Description, std::string(254, 'd'));
    EXPECT_EQ(Object().Data.Price, 0.0f);
}

TEST_F(ObjectPropertiesTest, NothingHappensWithoutASelection) {
    State.SelectedIndex = 0;
    // Without a selection nothing is applied, whatever was typed.
    EXPECT_FALSE(ApplyProperties(State, Shown, {"Chair", "1", ""}).Applied);
    EXPECT_EQ(Object().Data.Name, "Cube0");
}

} // namespace
