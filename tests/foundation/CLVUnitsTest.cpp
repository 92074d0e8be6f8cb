/*
 * Checks length units: converting values between them, finding them by index, name or a mark typed
 * after a number, choosing round intervals, and preparing number formats. A unit is held as an
 * index, and the lookups differ in how they treat one they do not know: some return nothing or an
 * empty text, others fall back to inches or keep the index as given. The formatter test changes
 * the separators shared by the program and sets them again at its end.
 */
#include "foundation/CLVUnits.h"

#include "foundation/NumericEntry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using namespace velloran;

TEST(CLVUnits, ConversionsGoThroughTheInch)
{
    EXPECT_NEAR(CLVUnits::cm().convertDoubleFromUnits(1, CLVUnits::inches()), 2.54, 1e-12);
    // From and To run in opposite ways: From brings a value in the argument's unit into this one,
    // To takes it out. One foot is 12 in, and 12 * 2.54 / 100 = 0.3048 m.
    EXPECT_NEAR(CLVUnits::feet().convertDoubleToUnits(1, CLVUnits::meters()), 0.3048, 1e-12);
    EXPECT_NEAR(CLVUnits::picas().convertDoubleFromUnits(1, CLVUnits::points()), 1.0 / 12, 1e-15);
    EXPECT_NEAR(CLVUnits::mm().convertDoubleFromUnits(1, CLVUnits::mils()), 0.0254, 1e-12);
    EXPECT_NEAR(CLVUnits::kilometers().toInches(1), 100000 / 2.54, 1e-6);
    EXPECT_NEAR(CLVUnits::nativeUnits().fromInches(1), 72, 0);

    // Equal indexes give the value back bit for bit, even one that a round trip would change.
    const double awkward = 0.1 + 0.2;
    const double same = CLVUnits::mm().convertDoubleFromUnits(awkward, CLVUnits::mm());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(same), std::bit_cast<std::uint64_t>(awkward));

    const CLVUnits inches;
    const Rect converted = inches.convertRectFromUnits({1, 2, 3, 4}, CLVUnits::feet());
    EXPECT_EQ(converted, (Rect{12, 24, 36, 48}));
    EXPECT_EQ(inches.convertPointToUnits({36, 72}, CLVUnits::yards()), (Point{1, 2}));
    EXPECT_EQ(inches.convertSizeFromUnits({1, 1}, CLVUnits::points()), (Size{1.0 / 72, 1.0 / 72}));
}

TEST(CLVUnits, IndexesNamesAndLookups)
{
    EXPECT_EQ(CLVUnits().units(), kUnitsInches);
    ASSERT_TRUE(CLVUnits::makeWithUnitsIndex(kUnitsShaku));
    // This maker refuses an index that stands for no real unit, while unitsFromIndex accepts even
    // 40, so an object can carry an index that the tables do not know.
    EXPECT_FALSE(CLVUnits::makeWithUnitsIndex(kUnitsNoUnit));
    EXPECT_FALSE(CLVUnits::makeWithUnitsIndex(-1));
    EXPECT_EQ(CLVUnits::unitsFromIndex(40).units(), 40) << "kept as given";

    EXPECT_EQ(CLVUnits::unitNameFromIndex(kUnitsNanometers, false), "Nanometer");
    EXPECT_EQ(CLVUnits::unitNameFromIndex(kUnitsKyu, true), "Kyus");
    EXPECT_EQ(CLVUnits::unitNameFromIndex(kUnitsNoUnit, false), "???");
    EXPECT_TRUE(CLVUnits::unitNameFromIndex(17, false).isEmpty());
    EXPECT_EQ(CLVUnits::unitAbreviationFromIndex(kUnitsMicrons, false), QString(QChar(0xB5)));
    // Without a unit the answers partly follow the foot: ft here, then 864 points (12 * 72) and
    // metres as the alternate in the next test.
    EXPECT_EQ(CLVUnits::unitAbreviationFromIndex(kUnitsNoUnit, true), "ft");
    EXPECT_TRUE(CLVUnits::unitAbreviationFromIndex(-3, true).isEmpty());
    EXPECT_EQ(CLVUnits::unitAlternateNamesFromIndex(kUnitsYards), (QStringList{"yards", "Yard"}));
    EXPECT_EQ(CLVUnits::unitAlternateNamesFromIndex(kUnitsShaku), QStringList{"shaku"});
    EXPECT_TRUE(CLVUnits::unitAlternateNamesFromIndex(kUnitsNoUnit).isEmpty());
    EXPECT_EQ(CLVUnits::unitPunctuationFromIndex(kUnitsFeet), "'");
    EXPECT_EQ(CLVUnits::unitPunctuationFromIndex(kUnitsInches), "\"");
    EXPECT_TRUE(CLVUnits::unitPunctuationFromIndex(kUnitsMeters).isEmpty());

    EXPECT_EQ(CLVUnits::unitsIndexFromString("Meters", false), kUnitsMeters);
    EXPECT_EQ(CLVUnits::unitsIndexFromString("meters", false), kUnitsInches) << "names compare exactly";
    EXPECT_EQ(CLVUnits::unitsIndexFromAbreviation("mm", true), kUnitsMillimeters);
    EXPECT_EQ(CLVUnits::unitsIndexFromAbreviation("furlong", true), kUnitsInches);

    EXPECT_EQ(CLVUnits::namesOfAllUnits().size(), kUnitsCount);
    EXPECT_EQ(CLVUnits::namesOfAllUnits().last(), "shaku");
    EXPECT_EQ(CLVUnits::abreviationOfAllUnits(),
              (QStringList{"ft", "in", "yd", "mi", "km", "m", "cm", "mm", QString(QChar(0xB5)), "nm", "mil", "pts", "pc"}));
    EXPECT_EQ(CLVUnits::abreviationOfPaperUnits(), (QStringList{"in", "cm", "mm", "pts", "pc"}));
}

TEST(CLVUnits, FactorsAlternatesAndMetricUnitsByIndex)
{
    // A rod is 16.5 ft or 198 in, and 198 * 72 = 14256 points. An unknown index gives 1, which
    // leaves a multiplied value unchanged.
    EXPECT_EQ(CLVUnits::unitToPointsConversionFactorForIndex(kUnitsRods), 14256);
    EXPECT_EQ(CLVUnits::unitToPointsConversionFactorForIndex(kUnitsNoUnit), 864);
    EXPECT_EQ(CLVUnits::unitToPointsConversionFactorForIndex(99), 1);
    EXPECT_EQ(CLVUnits::feet().alternateUnits(), CLVUnits::meters());
    EXPECT_EQ(CLVUnits::mm().alternateUnits(), CLVUnits::mils());
    EXPECT_EQ(CLVUnits::unitsFromIndex(kUnitsNoUnit).alternateUnits(), CLVUnits::meters());
    EXPECT_FALSE(CLVUnits::unitsFromIndex(17).alternateUnits());
    EXPECT_TRUE(CLVUnits::mils().metricUnits());
    EXPECT_TRUE(CLVUnits::unitsFromIndex(kUnitsNoUnit).metricUnits());
    EXPECT_FALSE(CLVUnits::miles().metricUnits());
    EXPECT_EQ(CLVUnits::micron().abbreviation(), QString(QChar(0xB5)));
}

TEST(CLVUnits, MarkSearchTakesTheEarliestThenTheLongest)
{
    // In `5 mm`, the m for metres starts at the same place, and the longer mm wins. In `5
    // millimeters`, meters also fits but starts later, at 7. Capitals are accepted and returned as
    // typed, unlike in the exact name lookup above. A range is a start and a length in UTF-16
    // units, so the micro sign, two bytes in UTF-8, has length 1.
    const struct {
        const char *text;
        const char *mark;
        int units;
        UnitsTextRange range;
    } cases[] = {
        {"5 mm", "mm", kUnitsMillimeters, {2, 2}},
        {"3 inches", "inches", kUnitsInches, {2, 6}},
        {"12'", "'", kUnitsFeet, {2, 1}},
        {"4 pts", "pts", kUnitsPoints, {2, 3}},
        {"2 METERS", "METERS", kUnitsMeters, {2, 6}},
        {"5 millimeters", "millimeters", kUnitsMillimeters, {2, 11}},
        {"1 foot", "foot", kUnitsFeet, {2, 4}},
        {"7 km", "km", kUnitsKilometers, {2, 2}},
        {"20 \xC2\xB5", "\xC2\xB5", kUnitsMicrons, {3, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        UnitsTextRange range{0, text.size()};
        int found = -1;
        EXPECT_EQ(CLVUnits::unitsMark(text, range, &found), QString::fromUtf8(c.mark));
        EXPECT_EQ(found, c.units);
        EXPECT_EQ(range, c.range);
    }

    UnitsTextRange range{0, 3};
    int found = -1;
    EXPECT_TRUE(CLVUnits::unitsMark("125", range, &found).isEmpty());
    EXPECT_EQ(found, kUnitsNoUnit);
    EXPECT_EQ(range, (UnitsTextRange{0, 3})) << "range left alone";

    found = -1;
    // The range still claims three characters here, more than the text has. `found` keeps its -1,
    // whereas a text without a mark sets it to kUnitsNoUnit.
    EXPECT_TRUE(CLVUnits::unitsMark(QString(), range, &found).isEmpty());
    EXPECT_EQ(found, -1) << "an empty text touches nothing";

    // Only the range is searched.
    UnitsTextRange tail{4, 5};
    EXPECT_EQ(CLVUnits::unitsMark("5 mm 3 in", tail, &found), "in");
    // The start counts from the beginning of the whole text, not from the searched part: 7 and not
    // 3.
    EXPECT_EQ(tail, (UnitsTextRange{7, 2}));
    EXPECT_EQ(CLVUnits::unitsFromMark("6 yd"), CLVUnits::yards());
    EXPECT_FALSE(CLVUnits::unitsFromMark("6"));
}

TEST(CLVUnits, RoundIntervals)
{
    // The fraction can lie above its input, as 0.09 gives 0.1 and 0.9 gives 1, whereas the larger
    // whole intervals go down: 7 to 5, 2000 to 1000. Each column answers 1 for inputs that belong
    // to the other, and the display interval below takes the one that fits.
    const struct {
        double interval;
        double fraction;
        double integer;
    } cases[] = {
        {0.3, 0.2, 1}, {0.5, 0.5, 1}, {0.09, 0.1, 1}, {0.03, 0.02, 1}, {0.9, 1, 1},
        {3, 1, 2},     {7, 1, 5},     {15, 1, 10},    {60, 1, 50},    {2000, 1, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_DOUBLE_EQ(CLVUnits::fractionIntervalForInterval(c.interval), c.fraction);
        EXPECT_DOUBLE_EQ(CLVUnits::intergerIntervalForInterval(c.interval), c.integer);
    }
    EXPECT_DOUBLE_EQ(CLVUnits::displayIntervalForActualInterval(0.03), 0.02);
    EXPECT_DOUBLE_EQ(CLVUnits::displayIntervalForActualInterval(1.5), 1);
    EXPECT_DOUBLE_EQ(CLVUnits::displayIntervalForActualInterval(60), 50);
    // Values the rulers never pass end at once.
    for (const double odd : {0.0, -4.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(CLVUnits::decimalFractionIntervalForInterval(odd), 1);
        EXPECT_EQ(CLVUnits::decimalIntegerIntervalForInterval(odd), 1);
    }
    EXPECT_GT(CLVUnits::decimalFractionIntervalForInterval(1e-300), 0);
}

TEST(CLVUnits, FormattersTakeThePrecisionOrTheUnitsFormat)
{
    // This holds for the whole program, so the last line sets the point again for other tests. The
    // checks in between are EXPECTs, which go on after a failure; an ASSERT would return early and
    // leave the comma in place.
    setLocaleSeparators(",", ".");
    NumberFormatter formatter;
    const struct {
        int precision;
        const char *format;
    } cases[] = {{0, "###0"}, {3, "###0.000"}, {9, "###0.000000000"}, {12, "###0.00"}, {-1, "###0.00"}};
    for (const auto &c : cases) {
        CLVUnits::updateFormatter(formatter, c.precision);
        EXPECT_EQ(formatter.format, c.format);
    }
    EXPECT_FALSE(formatter.usesGroupingSeparator);
    EXPECT_EQ(formatter.decimalSeparator, ",");

    NumberFormatter unitFormatter;
    CLVUnits::mils().updateFormatter(unitFormatter);
    EXPECT_EQ(unitFormatter.format, "###0");
    unitFormatter.format = "kept";
    // An index without a known unit has no format to offer, so the formatter keeps the one it had.
    CLVUnits::unitsFromIndex(30).updateFormatter(unitFormatter);
    EXPECT_EQ(unitFormatter.format, "kept");
    setLocaleSeparators(".", ",");
}
