/*
 * Checks how angles, percentages and plain numbers are turned into what the user reads, and back.
 * An angle format combines a sense of rotation, a zero direction and a form; the first test runs a
 * table of settings both ways, and later ones cover names, remembered decimals, snap steps, the
 * slider and the stored form. Percent forms and number patterns follow at the end. The decimal and
 * grouping separators are shared by the program, so the tests that compare formatted numbers set
 * them first.
 */
#include "foundation/CLVAngleFormat.h"

#include "foundation/Angles.h"
#include "foundation/CLVPercentFormat.h"
#include "foundation/FormattedNumber.h"
#include "foundation/NumericEntry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

namespace {

struct AngleShownRow {
    const char *name;
    int rotation;
    int direction;
    int form;
    // True when y grows downwards. The axis senses hang on it: axis positive shows a native
    // quarter turn as 90 with y down and as 270 with y up, while axis compliment shows 270 with y
    // down.
    bool plusDown;
    double nativeRadians;
    // In the unit of `form`. The native angle is measured from the zero direction in the chosen
    // sense: counter-clockwise from up, a native 180 (left) gives 270 - 180 = 90. A flipped zero
    // shows as 0, not as a full 360.
    double shown;
};

// Native angles turn clockwise on screen; each row is one setting and the value it shows.
const AngleShownRow kAngleShownRows[] = {
    {"ccw from right, down on screen shows 270", kAngleRotationCounterClockwise, kAngleDirectionRight, kAngleFormDegrees, true, kPi / 2, 270},
    {"cw from right keeps the native sense", kAngleRotationClockwise, kAngleDirectionRight, kAngleFormDegrees, true, kPi / 2, 90},
    {"axis positive, y up, flips", kAngleRotationAxisPositive, kAngleDirectionRight, kAngleFormDegrees, false, kPi / 2, 270},
    {"axis positive, y down, keeps", kAngleRotationAxisPositive, kAngleDirectionRight, kAngleFormDegrees, true, kPi / 2, 90},
    {"axis compliment, y down, flips", kAngleRotationAxisCompliment, kAngleDirectionRight, kAngleFormDegrees, true, kPi / 2, 270},
    {"cw from up: right shows 90", kAngleRotationClockwise, kAngleDirectionUp, kAngleFormDegrees, true, 0, 90},
    {"ccw from up: left shows 90", kAngleRotationCounterClockwise, kAngleDirectionUp, kAngleFormDegrees, true, kPi, 90},
    {"cw from left: up shows 90", kAngleRotationClockwise, kAngleDirectionLeft, kAngleFormDegrees, true, 3 * kPi / 2, 90},
    {"cw from down, zero", kAngleRotationClockwise, kAngleDirectionDown, kAngleFormDegrees, true, kPi / 2, 0},
    {"radians, ccw from right", kAngleRotationCounterClockwise, kAngleDirectionRight, kAngleFormRadians, true, kPi / 2, 3 * kPi / 2},
    {"zero stays zero when flipped", kAngleRotationCounterClockwise, kAngleDirectionRight, kAngleFormDegrees, true, 0, 0},
};

TEST(AngleFormat, ShowsAndReadsBackEachSetting)
{
    for (const AngleShownRow &row : kAngleShownRows) {
        SCOPED_TRACE(row.name);
        CLVAngleFormat format;
        format.setAngleRotation(row.rotation);
        format.setAngleDirection(row.direction);
        format.setAngleForm(row.form);
        EXPECT_NEAR(format.valueWithAngle(row.nativeRadians, row.plusDown), row.shown, 1e-9);
        EXPECT_NEAR(format.angleWithValue(row.shown, row.plusDown), row.nativeRadians, 1e-9);
    }
}

TEST(AngleFormat, NamesDecodeToDefaultsWhenUnknown)
{
    // An unknown rotation name falls back to clockwise, although a new format counts
    // counter-clockwise, as the summary below shows. The fallback is therefore not the same as the
    // default.
    EXPECT_EQ(CLVAngleFormat::angleRotationWithName(QStringLiteral("Sideways"), false), kAngleRotationClockwise);
    EXPECT_EQ(CLVAngleFormat::angleRotationWithName(QStringLiteral("Axis Compliment"), false), kAngleRotationAxisCompliment);
    EXPECT_EQ(CLVAngleFormat::angleDirectionWithName(QStringLiteral("North"), false), kAngleDirectionRight);
    EXPECT_EQ(CLVAngleFormat::angleDirectionWithName(QStringLiteral("Up"), false), kAngleDirectionUp);
    EXPECT_EQ(CLVAngleFormat::angleFormWithName(QStringLiteral("gradians"), false), kAngleFormDegrees);
    EXPECT_EQ(CLVAngleFormat::angleFormWithName(QStringLiteral("radians"), false), kAngleFormRadians);
    EXPECT_FALSE(CLVAngleFormat::nameWithAngleRotation(1210, false));
    EXPECT_EQ(CLVAngleFormat().angleFormSummary(), QStringLiteral("Deg, CCW, R"));
    CLVAngleFormat unknown;
    unknown.setAngleRotation(5);
    EXPECT_EQ(unknown.angleFormSummary(), QStringLiteral("Deg, , R"));
}

TEST(AngleFormat, EachFormRemembersItsDecimals)
{
    CLVAngleFormat format;
    format.changeAngleForm(kAngleFormRadians);
    EXPECT_EQ(format.precisionAngle(), 3);
    format.changeAngleForm(kAngleFormDegrees);
    EXPECT_EQ(format.precisionAngle(), 1);
    // setPrecisionAngle changes the current form; changeAngleForm puts that number away and brings
    // back the one last used for the new form. So degrees keep 4 while radians are set to 5.
    format.setPrecisionAngle(4);
    format.changeAngleForm(kAngleFormRadians);
    format.setPrecisionAngle(5);
    format.changeAngleForm(kAngleFormDegrees);
    EXPECT_EQ(format.precisionAngle(), 4);
    format.changeAngleForm(kAngleFormRadians);
    EXPECT_EQ(format.precisionAngle(), 5);

    CLVAngleFormat odd;
    // The setter takes 42 as given. Leaving that unknown form through changeAngleForm yields -1
    // and not the 1 that degrees start with, so -1 can turn up as a precision.
    odd.setAngleForm(42);
    odd.changeAngleForm(kAngleFormDegrees);
    EXPECT_EQ(odd.precisionAngle(), -1);
}

TEST(AngleFormat, SnapTable)
{
    struct SnapRow {
        int index;
        const char *name;
        double degreesStep;
        int degreesCount;
        double radiansStep;
        int radiansCount;
    };
    // The count is 360 divided by the step with the fraction dropped: 360 / (pi / 10) is about
    // 1145.9 and gives 1145. From 90 to 15 the radian form uses the same steps as degrees and
    // differs in the last two rows. Index 0 has step 0, which cannot be divided by, and counts 0
    // snaps.
    const SnapRow rows[] = {
        {0, "None", 0, 0, 0, 0},      {1, "90", 90, 4, 90, 4},     {2, "60", 60, 6, 60, 6},
        {3, "45", 45, 8, 45, 8},      {4, "30", 30, 12, 30, 12},   {5, "15", 15, 24, 15, 24},
        {6, "10", 10, 36, kPi / 10, 1145}, {7, "1", 1, 360, kPi / 100, 11459},
    };
    CLVAngleFormat degrees;
    CLVAngleFormat radians;
    radians.setAngleForm(kAngleFormRadians);
    for (const SnapRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVAngleFormat::snapAngleName(row.index), QString::fromLatin1(row.name));
        EXPECT_EQ(CLVAngleFormat::snapAngleFromName(QString::fromLatin1(row.name)), row.index);
        EXPECT_DOUBLE_EQ(degrees.stepDegreesSnapAngle(row.index), row.degreesStep);
        EXPECT_EQ(degrees.countSnapsSnapAngle(row.index), row.degreesCount);
        EXPECT_DOUBLE_EQ(radians.stepDegreesSnapAngle(row.index), row.radiansStep);
        EXPECT_EQ(radians.countSnapsSnapAngle(row.index), row.radiansCount);
    }
    EXPECT_EQ(CLVAngleFormat::snapAngleFromName(QStringLiteral("5")), 0);
    EXPECT_FALSE(CLVAngleFormat::snapAngleName(8));
    EXPECT_EQ(degrees.countSnapsSnapAngle(8), 0);
    EXPECT_EQ(degrees.countSnapsSnapAngle(-1), 0);
}

TEST(AngleFormat, SliderKeepsAZeroAngleAtTheTopEnd)
{
    setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
    CLVAngleFormat format;
    // The arguments are the snap index, the native angle and the slider's present value. Angle 0
    // fits both ends of the slider; 350 lies above 359.5 - 15 = 344.5, so the value stays at the
    // top and reads 360. The 25 tick marks are 360 / 15 = 24 steps plus the one at the start.
    const AngleSliderSetup top = format.sliderSetup(5, 0, 350);
    EXPECT_DOUBLE_EQ(top.value, 360);
    EXPECT_EQ(top.text, QStringLiteral("360.0"));
    EXPECT_EQ(top.tickMarks, 25);
    EXPECT_TRUE(top.ticksOnly);
    EXPECT_DOUBLE_EQ(top.maximum, 360);
    EXPECT_EQ(top.stepperToolTip, QStringLiteral("Snap: 15 Deg"));

    // Just below 359.5 - step the zero angle goes back to 0.
    EXPECT_DOUBLE_EQ(format.sliderSetup(5, 0, 344.4).value, 0);
    const AngleSliderSetup free = format.sliderSetup(0, kPi, 0);
    EXPECT_DOUBLE_EQ(free.value, 180);
    EXPECT_EQ(free.tickMarks, 0);
    EXPECT_FALSE(free.ticksOnly);
    // Without snapping the slider ends just short of a full turn; with it, the top tick at 360 has
    // to be reachable.
    EXPECT_DOUBLE_EQ(free.maximum, 359.9);
    EXPECT_EQ(free.stepperToolTip, QStringLiteral("No angle snapping"));
}

TEST(AngleFormat, StoredFormReadsBackAndSkipsTheHistory)
{
    CLVAngleFormat format;
    format.changeAngleForm(kAngleFormRadians);
    format.setAngleRotation(kAngleRotationAxisCompliment);
    format.setAngleDirection(kAngleDirectionUp);
    const PlistDictionary stored = format.propertyListRepresentation();
    EXPECT_EQ(stored.value(u"AngleRotation").toString(), QStringLiteral("Axis Compliment"));
    EXPECT_EQ(stored.value(u"PrecisionAngles").toString(), QStringLiteral("3"));
    CLVAngleFormat loaded;
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.angleForm(), kAngleFormRadians);
    EXPECT_EQ(loaded.angleRotation(), kAngleRotationAxisCompliment);
    EXPECT_EQ(loaded.angleDirection(), kAngleDirectionUp);
    EXPECT_EQ(loaded.precisionAngle(), 3);
    EXPECT_FALSE(loaded.precisionAngleHistory());

    PlistDictionary newer;
    newer.insert(QStringLiteral("AngleRotation"), PlistValue::string(QStringLiteral("Spiral")));
    newer.insert(QStringLiteral("AngleDirection"), PlistValue::string(QStringLiteral("Inward")));
    newer.insert(QStringLiteral("AngleForm"), PlistValue::string(QStringLiteral("turns")));
    newer.insert(QStringLiteral("PrecisionAngles"), PlistValue::integer(2));
    // `loaded` holds other settings at this point, so the defaults seen afterwards prove that
    // unknown names overwrite the old values and do not leave them standing.
    loaded.loadPropertyListRepresentation(newer);
    EXPECT_EQ(loaded.angleRotation(), kAngleRotationClockwise);
    EXPECT_EQ(loaded.angleDirection(), kAngleDirectionRight);
    EXPECT_EQ(loaded.angleForm(), kAngleFormDegrees);
    EXPECT_EQ(loaded.precisionAngle(), 2);
}

TEST(PercentFormat, FormsMoveTheDecimals)
{
    CLVPercentFormat format;
    format.setPrecisionPercent(5);
    format.changePercentForm(kPercentFormPercent);
    EXPECT_EQ(format.precisionPercent(), 6);
    EXPECT_DOUBLE_EQ(format.valueWithRatio(0.25), 25);
    EXPECT_DOUBLE_EQ(format.ratioWithNumber(25), 0.25);
    format.setPrecisionPercent(1);
    format.changePercentForm(kPercentFormRatio);
    EXPECT_EQ(format.precisionPercent(), 0);
    EXPECT_DOUBLE_EQ(format.valueWithRatio(0.25), 0.25);

    EXPECT_EQ(CLVPercentFormat::percentFormWithName(QStringLiteral("Percent"), false), kPercentFormPercent);
    EXPECT_EQ(CLVPercentFormat::percentFormWithName(QStringLiteral("percent"), false), kPercentFormRatio);
    // Ratio is what an unknown name decodes to, so the percent form is chosen before storing: a
    // name that failed to read back would then show.
    format.changePercentForm(kPercentFormPercent);
    CLVPercentFormat loaded;
    loaded.loadPropertyListRepresentation(format.propertyListRepresentation());
    EXPECT_EQ(loaded, format);
    EXPECT_EQ(format.propertyListRepresentation().value(u"PercentForm").toString(), QStringLiteral("Percent"));
}

TEST(FormattedNumber, Patterns)
{
    struct PatternRow {
        const char *pattern;
        double value;
        const char *text;
    };
    // A digit other than 0 after the point sets a rounding step: with #0.5, 4.3 / 0.5 = 8.6 rounds
    // to 9 steps, which is 4.5. A # there is dropped when it has nothing to show, so 2 loses its
    // point as well. The percent sign multiplies by 100 first, taking 0.1234 to 12.34. A negative
    // value that rounds to zero loses its minus.
    const PatternRow rows[] = {
        {"###0", 12.6, "13"},
        {"###0.00", 3.14159, "3.14"},
        {"#0.000001", 0.5, "0.500000"},
        {"#0.0000000001", 0.00001234, "0.0000123400"},
        {"#0.1", 4.04, "4.0"},
        {"#0.5", 4.3, "4.5"},
        {"#0.###", 2.5, "2.5"},
        {"#0.###", 2, "2"},
        {"#0.#%", 0.1234, "12.3%"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"###0.00", -0.001, "0.00"},
        {"###0.00", -2.5, "-2.50"},
    };
    setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
    for (const PatternRow &row : rows) {
        SCOPED_TRACE(row.pattern);
        NumberFormatter formatter;
        formatter.format = QString::fromLatin1(row.pattern);
        EXPECT_EQ(formattedNumberString(formatter, row.value), QString::fromUtf8(row.text));
    }
    NumberFormatter comma;
    CLVUnits::updateFormatter(comma, 2);
    comma.decimalSeparator = QStringLiteral(",");
    EXPECT_EQ(formattedNumberString(comma, 1.5), QStringLiteral("1,50"));
    EXPECT_EQ(formattedNumberString(comma, std::nan("")), QStringLiteral("NaN"));
    comma.format = QStringLiteral("#0.%1").arg(QString(40, QLatin1Char('0')));
    // One digit, the separator and 15 decimals make 17 characters, although the pattern asks for
    // 40 decimals.
    EXPECT_EQ(formattedNumberString(comma, 1).size(), 17); // decimals capped at 15
}

} // namespace
