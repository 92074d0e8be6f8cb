/*
 * Checks how typed lengths and angles are evaluated, how fields show and read numbers and how
 * entry text is cleaned up. The decimal and group separators are state shared by all these
 * functions; the fixture sets the English pair before and after each test, so a test may switch to
 * the decimal comma without affecting the next. Two small fake controls stand in for widgets, one
 * holding text and one giving a number directly.
 */
#include "foundation/NumericEntry.h"

#include "foundation/CLVUnits.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Puts the English separators back after each test; commaLocale() switches to a decimal comma.
class NumericEntryTest : public ::testing::Test {
protected:
    void SetUp() override { setLocaleSeparators(".", ","); }
    void TearDown() override { setLocaleSeparators(".", ","); }
    static void commaLocale() { setLocaleSeparators(",", "."); }
};

// A field as the widgets present one.
class FakeField : public NumericEntryControl {
public:
    // No text at all, the default, differs from an empty string. With textField false the object
    // has text but must not be read as a field.
    explicit FakeField(std::optional<QString> text = std::nullopt, bool textField = true)
        : text_(std::move(text)), textField_(textField)
    {
    }
    std::optional<QString> entryText() const override { return text_; }
    bool isTextField() const override { return textField_; }
    void setStringValue(const QString &text) override { text_ = text; }

private:
    std::optional<QString> text_;
    bool textField_;
};

// Overrides the number alone; what it answers about text comes from the base class.
class FakeSlider : public NumericEntryControl {
public:
    std::optional<double> doubleValue() const override { return 0.7; }
};

// The text is UTF-8, and the result is in the units given, which are inches unless a test says
// otherwise.
double length(const char *text, const CLVUnits &units = CLVUnits::inches())
{
    return evaluateNumericInput(QString::fromUtf8(text), &units);
}

double angle(const char *text) { return evaluateAngleInput(QString::fromUtf8(text)); }

} // namespace

TEST_F(NumericEntryTest, LengthEntries)
{
    // Operators work from left to right without precedence: 2+3*4 is (2+3)*4 = 20. Marked numbers
    // are converted to the target units first, so 5'6" is 66 in inches and 5.5 in feet, and a bare
    // number after a foot mark counts as inches: 1'6 is 12 + 6 = 18. A fraction takes the sign of
    // its whole number, so -5 3/4 is -5.75. Division by zero and text without a number give 0.
    const struct {
        const char *text;
        CLVUnits units;
        double expected;
    } cases[] = {
        {"1,234.5", CLVUnits::inches(), 1234.5},
        {"5'6\"", CLVUnits::inches(), 66},
        {"5'6\"", CLVUnits::feet(), 5.5},
        {"5'6 1/2\"", CLVUnits::inches(), 66.5},
        {"1'6", CLVUnits::inches(), 18},
        {"3in+2cm", CLVUnits::inches(), 3 + 2 / 2.54},
        {"2ft*3", CLVUnits::feet(), 6},
        {"1 1/2 in", CLVUnits::feet(), 0.125},
        {"10 mm", CLVUnits::inches(), 10 / 25.4},
        {"-2+5", CLVUnits::inches(), 3},
        {"2*-3", CLVUnits::inches(), -3},
        {"2+3*4", CLVUnits::inches(), 20},
        {"6x2", CLVUnits::inches(), 12},
        {"12.5%", CLVUnits::inches(), 12.5},
        {"1/0", CLVUnits::inches(), 0},
        {"8/2", CLVUnits::inches(), 4},
        {"5 3/4", CLVUnits::inches(), 5.75},
        {"-5 3/4", CLVUnits::inches(), -5.75},
        {"-3/4", CLVUnits::inches(), -0.75},
        {"2 + 3", CLVUnits::inches(), 2},
        {"50 %", CLVUnits::inches(), 50},
        {"", CLVUnits::inches(), 0},
        {"abc", CLVUnits::inches(), 0},
        {"+7", CLVUnits::inches(), 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(length(c.text, c.units), c.expected, 1e-9);
    }
}

TEST_F(NumericEntryTest, ArithmeticReadsAtMostTwentyNumbers)
{
    // The text holds thirty ones, and the sum is 20: numbers past the twentieth are dropped
    // without making the entry invalid.
    QString ones = QStringLiteral("1");
    for (int i = 0; i < 29; ++i)
        ones += QStringLiteral("+1");
    const CLVUnits inches;
    EXPECT_EQ(evaluateNumericInput(ones, &inches), 20);
}

TEST_F(NumericEntryTest, EntryKindsAndMissingUnits)
{
    const CLVUnits feet = CLVUnits::feet();
    EXPECT_EQ(evaluateNumericInput(2.5, &feet), 2.5) << "a number is taken as it is";
    EXPECT_EQ(evaluateNumericInput(NumericEntry{}, &feet), 0);
    // The entry's own unit counts: 3 inches are 0.25 of the feet asked for.
    const FakeField field(QStringLiteral("3 in"));
    EXPECT_EQ(evaluateNumericInput(&field, &feet), 0.25);
    const FakeField empty;
    EXPECT_EQ(evaluateNumericInput(&empty, &feet), 0);
    // The cast gives the null a type, so it goes in as a control and not as some other kind of
    // entry.
    EXPECT_EQ(evaluateNumericInput(static_cast<const NumericEntryControl *>(nullptr), &feet), 0);
    // Without target units a marked number reads 0, an unmarked one is kept.
    EXPECT_EQ(evaluateNumericInput(QStringLiteral("3in+4"), nullptr), 4);
}

TEST_F(NumericEntryTest, CommaLocaleReadsGroupsAndDecimalComma)
{
    commaLocale();
    // The point now only groups digits and is dropped, while the comma starts the decimals.
    EXPECT_NEAR(length("1.234,5"), 1234.5, 1e-9);
    EXPECT_NEAR(length("2,5 cm", CLVUnits::mm()), 25, 1e-9);
    EXPECT_NEAR(angle("12,5"), 12.5, 1e-12);
}

TEST_F(NumericEntryTest, AngleEntries)
{
    // Marks decide what a number stands for, not its place: "30m 2d" is 2 + 30/60 = 2.5. In
    // "45d30" the unmarked number after the degrees counts as minutes, but in "10 15", with no
    // mark at all, the second number is ignored. A fraction follows the sign, so -45 1/2 is -45.5.
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"45d 30m", 45.5},
        {"45d30", 45.5},
        {"45\xC2\xB0 30' 15\"", 45 + 30 / 60.0 + 15 / 3600.0},
        {"1d 2m 3s", 1 + 2 / 60.0 + 3 / 3600.0},
        {"30m 2d", 2.5},
        {"x45d", 45},
        {"10 15", 10},
        {"90/2", 45},
        {"45 1/2", 45.5},
        {"-45 1/2", -45.5},
        {"30 + 15 1/2", 45.5},
        {"30+15", 45},
        {"-5+3", -2},
        {"2x3", 6},
        {"12.5", 12.5},
        {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(angle(c.text), c.expected, 1e-9);
    }
    EXPECT_EQ(evaluateAngleInput(33.0), 33);
}

TEST_F(NumericEntryTest, GroupedNumbers)
{
    // The first argument is the number of decimals, and their zeros are kept, unlike in the
    // compact forms. Rounding comes before grouping: 999.96 at one decimal becomes 1000.0, which
    // then needs a separator.
    EXPECT_EQ(groupedNumberString(2, 1234567.891), "1,234,567.89");
    EXPECT_EQ(groupedNumberString(2, 1.05), "1.05");
    EXPECT_EQ(groupedNumberString(1, 1.96), "2.0");
    EXPECT_EQ(groupedNumberString(1, 999.96), "1,000.0") << "the carry reaches the thousands";
    EXPECT_EQ(groupedNumberString(2, -1234.5), "-1,234.50");
    EXPECT_EQ(groupedNumberString(1, 1234567890.0), "1234,567,890.0") << "millions not grouped further";
    EXPECT_EQ(groupedNumberString(1, 12.0), "12.0");
    commaLocale();
    EXPECT_EQ(groupedNumberString(2, 1234.5), "1.234,50");
}

TEST_F(NumericEntryTest, FieldsShowAndReadTheLocalesSeparators)
{
    FakeField field;
    const struct {
        double value;
        const char *shown;
    } cases[] = {{3, "3"}, {2.5, "2.5"}, {2.995, "3"}, {12.34, "12.3"}, {-1, "-1.0"}};
    // The text is rounded to one decimal for display: 12.34 shows as 12.3, and 2.995 rounds to a
    // whole number and shows as a plain 3.
    for (const auto &c : cases) {
        setControlDoubleValue(field, c.value);
        EXPECT_EQ(field.entryText(), c.shown);
    }
    setControlPercentValue(field, 12.34);
    EXPECT_EQ(field.entryText(), "12.3%");
    // The value is read from the text shown, so the digit lost in rounding 12.34 does not come
    // back.
    EXPECT_EQ(doubleValueOfControl(&field), 12.3);

    commaLocale();
    setControlDoubleValue(field, 2.5);
    EXPECT_EQ(field.entryText(), "2,5");
    const FakeField typed(QStringLiteral("1.234,5 cm"));
    // The unit is passed over and nothing is converted, unlike in the length evaluation.
    EXPECT_EQ(doubleValueOfControl(&typed), 1234.5);

    const FakeSlider slider;
    EXPECT_EQ(doubleValueOfControl(&slider), 0.7);
    const FakeField view(QStringLiteral("5"), false);
    EXPECT_EQ(doubleValueOfControl(&view), 0) << "no text field, no value";
    EXPECT_EQ(doubleValueOfControl(nullptr), 0);
}

// A minus typed, pasted or shown as another character than the hyphen-minus keeps its meaning.
TEST_F(NumericEntryTest, EveryMinusSignMakesTheNumberNegative)
{
    const struct {
        const char *typed;
        bool comma;
        double value;
    } rows[] = {
        {"-20 %", false, -20},
        {"\u221220 %", false, -20},        // the minus sign
        {"\u2212 12.5", false, -12.5},
        {"\uFF0D3", false, -3},            // full-width hyphen-minus
        {"\uFE633", false, -3},            // small hyphen-minus
        {"\u22121.234,5 cm", true, -1234.5},
        {"+20", false, 20},
        {"20", false, 20},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // Each row sets its own separators, as a comma row would otherwise change how the rows
        // after it are read.
        setLocaleSeparators(row.comma ? "," : ".", row.comma ? "." : ",");
        const FakeField field(QString::fromUtf8(row.typed));
        EXPECT_EQ(doubleValueOfControl(&field), row.value);
    }
}

TEST_F(NumericEntryTest, TextCleanUps)
{
    EXPECT_EQ(stripNonNumericInputCharacters("5ft 6in x 2/3'\"%"), "5 6 x 2/3'\"");
    // Signs are kept wherever they stand, even at the end, so the result need not be a valid
    // number.
    EXPECT_EQ(keepSignedDecimalCharacters("+1a2.5b-"), "+12.5-");
    EXPECT_EQ(localizeDecimalPoint("1.5.5"), "1.5.5");
    // The sign goes only when all the digits are zero; a lone minus has no digits and stays, so a
    // number can still be typed after it.
    EXPECT_EQ(stripNegativeZeroSign("-0.00"), "0.00");
    EXPECT_EQ(stripNegativeZeroSign("-0.01"), "-0.01");
    EXPECT_EQ(stripNegativeZeroSign("-"), "-");
    EXPECT_EQ(stripLeadingZero("0.5"), ".5");
    // Here the zero stays, as removing it would leave nothing but a point.
    EXPECT_EQ(stripLeadingZero("0."), "0.");
    EXPECT_EQ(stripLeadingZero("10.5"), "10.5");
    EXPECT_EQ(stripZeroBeforeFraction("0 1/2"), " 1/2");
    EXPECT_EQ(stripZeroBeforeFraction("10 1/2"), "10 1/2");
    commaLocale();
    // Only the first point is turned into the locale's sign.
    EXPECT_EQ(localizeDecimalPoint("1.5.5"), "1,5.5");
    // Only the current decimal sign survives the clean-up. In this locale the point is dropped and
    // the digits close up, so "1,5.2" becomes "1,52".
    EXPECT_EQ(keepSignedDecimalCharacters("1,5.2"), "1,52");
}
