// The measurement-text formatter's forms, precisions, unit texts and area forms, as one table of
// settings and values, and its name tables.
#include "model/dimensions/CLVDimension.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/MeasurementReport.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Checks how measured values become text, from the raw formatter up to reports taken through a
// layer. The first test runs a table of settings through a dimension and a scale, and the next
// makes sure that converting forms leave that scale as it was. Area forms and joined reports then
// go through a document's active layer, which supplies the scale. The last two tests cover the
// lookups between names and codes and the popup entries that suit a given unit.
constexpr int kFeet = kUnitsFeet;
constexpr int kInches = kUnitsInches;
constexpr int kMeters = kUnitsMeters;
constexpr int kPoints = kUnitsPoints;

// One row of the table: the settings put on a fresh dimension and scale, the value to write, and
// the exact text expected, blanks included.
struct FormCase {
    std::int32_t form;
    std::int32_t units;
    // In the decimal forms this counts decimals; in the fraction forms it is a power of two. 4
    // means sixteenths, so 0.01 (0.16 of a sixteenth) rounds to 0 and 2.999 rounds up to 3.
    // Fractions are reduced, as 2.5 shows: 8/16 is written as 1/2.
    std::int64_t precision;
    // Turning this off drops the zero of 0.5, giving .500, but a negative value keeps it, giving
    // -0.500. The fraction form writes a blank in place of a zero whole number under either
    // setting, while -0.5 becomes -0 1/2.
    bool leadingZero;
    int scaleUnit;
    // The kind of report decides the unit text together with the naming: degrees and radians get
    // their own marks, and a slope gets none even when the scale is in feet.
    std::int32_t report;
    // Lengths are in the scale's unit and are split after rounding, so a remainder can carry.
    // 0.9999 feet is 11.9988 inches, which rounds to 12 and must read as 1 foot. Likewise 5.0833
    // feet leaves 0.9996 inches, written as 1 inch in the singular.
    double value;
    const char *text;
};

constexpr std::int32_t N = kDimensionUnitsNothing;
constexpr std::int32_t F = kDimensionUnitsFullUnits;
constexpr std::int32_t A = kDimensionUnitsAbbreviate;
constexpr std::int32_t P = kDimensionUnitsPunctuation;
constexpr std::int32_t L = kReportLength;

// Some rows rest on conversions: 0.53125 feet is 6.375 inches, so 6 3/8; 3.5625 feet is 3 feet and
// 6.75 inches; 12.5041667 degrees is 12 degrees and 30.25 minutes, so 30 minutes and 15 seconds.
// The two blanks in the half-inch row are the separator and the blank that stands for the missing
// whole number.
const FormCase kFormCases[] = {
    // Decimal: leading zero, negative zero, unit text.
    {kDimensionFormDecimal, N, 3, false, kPoints, L, 0.5, ".500"},
    {kDimensionFormDecimal, N, 3, false, kPoints, L, -0.5, "-0.500"},
    {kDimensionFormDecimal, N, 3, false, kPoints, L, -0.0001, "0.000"},
    {kDimensionFormDecimal, A, 3, true, kFeet, L, 2, "2.000 ft"},
    {kDimensionFormDecimal, F, 0, true, kMeters, L, 2, "2 Meters"},
    {kDimensionFormDecimal, N, 13, true, kPoints, L, 1.25, "1.25"}, // beyond 12 decimals: two
    {kDimensionFormDecimal, P, 2, true, kPoints, kReportDegrees, 45, "45.00 \u00B0"},
    {kDimensionFormDecimal, P, 2, true, kPoints, kReportRadians, 1.5, "1.50 rdn"},
    {kDimensionFormDecimal, A, 2, true, kFeet, kReportSlope, 0.5, "0.50"},
    // Fractions, down to sixty-fourths; stored precisions beyond write sixty-fourths.
    {kDimensionFormFractions, N, 4, true, kPoints, L, 2.5, "2 1/2"},
    {kDimensionFormFractions, N, 4, true, kPoints, L, 0.5, " 1/2"},
    {kDimensionFormFractions, N, 4, false, kPoints, L, 0.5, " 1/2"},
    {kDimensionFormFractions, N, 4, true, kPoints, L, -0.5, "-0 1/2"},
    {kDimensionFormFractions, N, 4, true, kPoints, L, 2.999, "3"},
    {kDimensionFormFractions, N, 4, true, kPoints, L, 0.01, "0"},
    {kDimensionFormFractions, N, 6, true, kPoints, L, 1.984375, "1 63/64"},
    {kDimensionFormFractions, N, 6, true, kPoints, L, 0.015625, " 1/64"},
    {kDimensionFormFractions, N, 20, true, kPoints, L, 0.015625, " 1/64"},
    {kDimensionFormFractions, N, 6, true, kPoints, L, 3.75, "3 3/4"},
    {kDimensionFormFractions, P, 3, true, kInches, L, 1.125, "1 1/8\""},
    // Feet and decimal inches, with the rounding into the next foot.
    {kDimensionFormFeetInches, P, 2, true, kFeet, L, 5.5, "5' 6.00\""},
    {kDimensionFormFeetInches, P, 2, true, kFeet, L, 5, "5' 0\""},
    {kDimensionFormFeetInches, P, 1, true, kFeet, L, 5, "5'"},
    {kDimensionFormFeetInches, P, 1, true, kFeet, L, 0.5, "6.0\""},
    {kDimensionFormFeetInches, F, 2, true, kFeet, L, 1.5, "1 foot, 6.00 inches"},
    {kDimensionFormFeetInches, F, 2, true, kFeet, L, 2, "2 feet, 0.00 inches"},
    {kDimensionFormFeetInches, F, 0, true, kFeet, L, 2, "2 feet"},
    {kDimensionFormFeetInches, A, 2, true, kInches, L, 30, "2 ft 6.00 in"},
    {kDimensionFormFeetInches, P, 2, true, kFeet, L, -1.5, "-1' 6.00\""},
    {kDimensionFormFeetInches, P, 2, true, kFeet, L, 5.99999, "6' 0\""},
    {kDimensionFormFeetInches, A, 2, true, kMeters, L, 2, "2.00 m"}, // not feet or inches: decimal
    // Feet and fractional inches.
    {kDimensionFormFractionFeetInches, F, 4, true, kFeet, L, 5, "5 feet"},
    {kDimensionFormFractionFeetInches, F, 4, true, kFeet, L, 12.5 / 12, "1 foot,  1/2 inches"},
    {kDimensionFormFractionFeetInches, F, 4, true, kFeet, L, 5.0833, "5 feet 1 inch"},
    {kDimensionFormFractionFeetInches, F, 4, true, kFeet, L, 0.9999, "1 foot"},
    {kDimensionFormFractionFeetInches, A, 4, true, kFeet, L, 0, "0 ft"},
    {kDimensionFormFractionFeetInches, P, 4, true, kFeet, L, 3.5625, "3' 6 3/4\""},
    // Yards and feet.
    {kDimensionFormYardsFeet, F, 2, true, kFeet, L, 10.5, "3 yards, 1.50 feet"},
    {kDimensionFormYardsFeet, F, 2, true, kFeet, L, 9.5, "3 yards"},
    {kDimensionFormYardsFeet, P, 2, true, kFeet, L, 9.5, "3 yd 0.50'"},
    {kDimensionFormYardsFeet, A, 2, true, kFeet, L, 4, "1 yd 1.00 ft"},
    // Alternate units, inches, fraction inches and centimetres.
    {kDimensionFormAlternate, A, 2, true, kFeet, L, 10, "10.00 ft (3.05 m)"},
    {kDimensionFormAlternate, A, 2, true, kPoints, kReportDegrees, 180, "180.00 deg (3.14 rdn)"},
    {kDimensionFormInches, A, 2, true, kFeet, L, 1.5, "18.00 in"},
    {kDimensionFormFractionInches, P, 4, true, kFeet, L, 0.53125, "6 3/8\""},
    {kDimensionFormCm, A, 2, true, kInches, L, 1, "2.54 cm"},
    // Degrees, minutes and seconds; other reports are written in decimals.
    {kDimensionFormDegMinSec, P, 0, true, kPoints, kReportDegrees, 12.5041667, "12\u00B0 30' 15\""},
    {kDimensionFormDegMinSec, F, 0, true, kPoints, kReportDegrees, 0.5, "30 minutes 0 seconds"},
    {kDimensionFormDegMinSec, A, 0, true, kPoints, kReportDegrees, -12.5, "-12 deg 30 min 0 sec"},
    {kDimensionFormDegMinSec, N, 0, true, kPoints, kReportDegrees, 12.5041667, "12 30 15"},
    {kDimensionFormDegMinSec, N, 2, true, kPoints, L, 12.5, "12.50"},
    // Nothing, an unknown form, values no counter can hold.
    {kDimensionFormNothing, N, 2, true, kPoints, L, 3, " "},
    {11, N, 2, true, kPoints, L, 3, "???"},
    {kDimensionFormFractions, N, 4, true, kPoints, L, NAN, "???"},
    {kDimensionFormFeetInches, N, 2, true, kFeet, L, 1e300, "1e300"}, // checked by prefix below
};

TEST(DimensionForms, TableOfFormsAndPrecisions)
{
    for (const FormCase &row : kFormCases) {
        // Dimension and scale are made anew for each row, so no setting can leak from one row into
        // the next and the rows may be reordered.
        CLVDimension dimension;
        dimension.setDimensionForm(row.form);
        dimension.setDimensionUnits(row.units);
        dimension.setDimensionPrecision(row.precision);
        dimension.setLeadingZero(row.leadingZero);
        CLVScale scale;
        scale.setUnits(CLVUnits::unitsFromIndex(row.scaleUnit));
        const CLVReportInfo report = CLVReportInfo::reportWithDimensionReport(row.report, row.value);
        const QString text = dimension.dimStringForValue(row.value, scale, report);
        // The text in the row for 1e300 is not compared. Written out in plain digits the number
        // has 301 of them, so the check asks for a leading 1 and more than 300 characters. NaN
        // fails isfinite and goes to the exact comparison with its question marks.
        if (std::isfinite(row.value) && row.value > 1e200)
            EXPECT_TRUE(text.startsWith(u'1') && text.size() > 300) << text.left(20).toStdString();
        else
            EXPECT_EQ(text.toStdString(), row.text) << "form " << row.form << " value " << row.value;
    }
}

TEST(DimensionForms, TheScaleKeepsItsUnits)
{
    CLVDimension dimension;
    CLVScale scale;
    scale.setUnits(CLVUnits::feet());
    const CLVReportInfo report = CLVReportInfo::reportWithDimensionReport(kReportLength, 1);
    // These forms write feet as some other unit, for example 10 feet with 3.05 m beside it. The
    // one scale serves the whole loop, so a form that left its own unit behind would also spoil
    // the following rounds.
    for (std::int32_t form : {kDimensionFormAlternate, kDimensionFormInches, kDimensionFormFractionInches, kDimensionFormCm}) {
        dimension.setDimensionForm(form);
        (void)dimension.dimStringForValue(1, scale, report);
        EXPECT_EQ(scale.units().units(), kUnitsFeet) << form;
    }
}

TEST(DimensionForms, AreaFormsAndReportsThroughTheLayer)
{
    CLVDocument document;
    CLVLayer &layer = *document.activeLayer();
    // At scale 1 in inches, 72 points make one unit, so the areas below are square points divided
    // by 72 * 72 = 5184.
    layer.clvScale().setScaleScale(1);
    layer.clvScale().setUnits(CLVUnits::inches());
    CLVDimension dimension;
    dimension.setDimensionPrecision(2);
    dimension.setDimensionUnits(kDimensionUnitsAbbreviate);
    // The dimension is captured by reference, so the naming set between calls takes effect in
    // later ones. A report that yields no text becomes an empty string and fails the comparison
    // without a crash.
    const auto area = [&](std::int32_t form, double squarePoints) {
        dimension.setDimensionAreaForm(form);
        return dimension.stringForReportInfo(CLVReportInfo::reportWithDimensionReport(kReportArea, squarePoints), layer)
            .value_or(QString())
            .toStdString();
    };
    // A square of 72 points is a square inch in the drawing's own unit.
    EXPECT_EQ(area(kDimensionAreaFormNatural, 72 * 72), "1.00 in**2");
    EXPECT_EQ(area(1, 1e6), "192.90 in**2"); // (1000 / 72)^2
    // 144 square inches make a square foot. The acre below it is 43560 of those, and a rod is 16.5
    // feet, which is 16.5 * 12 * 72 = 14256 points along one side.
    EXPECT_EQ(area(2, 144 * 72 * 72), "1.00 ft**2");
    EXPECT_EQ(area(10, 43560.0 * 144 * 72 * 72), "1.00Acre");
    EXPECT_EQ(area(9, std::pow(16.5 * 12 * 72, 2)), "1.00 rd**2");
    // An area form outside the table gives a zero in the drawing's own unit, not an error.
    EXPECT_EQ(area(99, 1e6), "0.00 in**2");
    dimension.setDimensionUnits(kDimensionUnitsPunctuation);
    EXPECT_EQ(area(2, 144 * 72 * 72), "1.00'**2");
    // 1e6 square points are 192.90 square inches; at 0.00064516 square metres each that is 0.124,
    // written as 0.12.
    EXPECT_EQ(area(6, 1e6), "0.12"); // metres have no mark
    // Lengths go through the layer's scale; several reports are joined by spaces.
    dimension.setDimensionUnits(kDimensionUnitsNothing);
    dimension.setDimensionPrecision(0);
    std::vector<CLVReportInfo> reports{CLVReportInfo::reportWithDimensionReport(kReportLength, 72),
                                       CLVReportInfo::reportWithDimensionReport(kReportLength, 144)};
    // 72 and 144 points are 1 and 2 inches, written without decimals or unit text. An empty list
    // has its own answer, NA, which differs from the empty text of the form that writes nothing.
    EXPECT_EQ(dimension.dimensionForReportInfos(reports, layer).toStdString(), "1 2");
    EXPECT_EQ(dimension.dimensionForReportInfos({}, layer).toStdString(), "NA");
    dimension.setDimensionForm(kDimensionFormNothing);
    EXPECT_EQ(dimension.dimensionForReportInfos(reports, layer).toStdString(), "");
}

TEST(DimensionForms, NamesAndPrecisionCodes)
{
    EXPECT_EQ(CLVDimension::dimensionFormName(kDimensionFormFractionFeetInches, false), QStringLiteral("Fraction ft-in"));
    EXPECT_EQ(CLVDimension::dimensionFormFromString(QStringLiteral("fraction Inches"), false), kDimensionFormFractionInches);
    // A name that is not in the table does not fail: forms fall back to decimal, unit namings to
    // none and area forms to 0. The lookup needs the table's own spelling, so Hectacres finds 11
    // while Hectares gets the fallback.
    EXPECT_EQ(CLVDimension::dimensionFormFromString(QStringLiteral("Furlongs"), false), kDimensionFormDecimal);
    EXPECT_EQ(CLVDimension::dimensionUnitsFromString(QStringLiteral("Punctuation"), false), kDimensionUnitsPunctuation);
    EXPECT_EQ(CLVDimension::dimensionUnitsFromString(QStringLiteral("Loud"), false), kDimensionUnitsNothing);
    EXPECT_EQ(CLVDimension::dimensionAreaFormFromString(QStringLiteral("Hectacres"), false), 11);
    EXPECT_EQ(CLVDimension::dimensionAreaFormFromString(QStringLiteral("Hectares"), false), 0);
    EXPECT_EQ(CLVDimension::dimensionFormNameStrings().front(), QStringLiteral("Decimal"));
    EXPECT_EQ(CLVDimension::dimensionFormNameStrings().size(), 11);
    EXPECT_EQ(CLVDimension::dimensionUnitsNameStrings(),
              (QStringList{QStringLiteral("Nothing"), QStringLiteral("Abbreviate"), QStringLiteral("Punctuation"),
                           QStringLiteral("Full Units")}));
    EXPECT_EQ(CLVDimension::dimensionAreaFormNameStrings().size(), 17);

    // Decimal and fraction precisions share one range of codes, with the fractions at its upper
    // end: 18 is 1/16 and 20 is 1/64. Code 21 lies past the end and has an empty name.
    EXPECT_EQ(CLVDimension::dimensionPrecisionName(7), QStringLiteral(".00-7-00"));
    EXPECT_EQ(CLVDimension::dimensionPrecisionName(20), QStringLiteral("1/64"));
    EXPECT_EQ(CLVDimension::dimensionPrecisionName(21), QString());
    EXPECT_EQ(CLVDimension::dimensionPrecisionFromString(QStringLiteral("1/16")), 18);
    EXPECT_EQ(CLVDimension::decimalDimensionPrecisionNameStrings().size(), 13);
    EXPECT_EQ(CLVDimension::fractionDimensionPrecisionNameStrings().size(), 7);
    // A precision, the code it maps to under a form, and the precision that code maps back to. The
    // way back starts from the code, so a value that was limited does not return to what it was.
    struct Code {
        std::int64_t value;
        std::int32_t form;
        std::int64_t code;
        std::int64_t back;
    };
    // Sixteenths are 4, coded as 14 + 4 = 18. A fraction precision of 9 is limited to
    // sixty-fourths, code 20, and comes back as 6. Decimals stop at 14, and the unknown form 12
    // gives 2 both ways.
    for (const Code &row : {Code{4, kDimensionFormFractions, 18, 4}, Code{0, kDimensionFormFractions, 0, 0},
                            Code{9, kDimensionFormFractionInches, 20, 6}, Code{13, kDimensionFormDecimal, 13, 13},
                            Code{20, kDimensionFormDecimal, 14, 14}, Code{5, 12, 2, 2}}) {
        EXPECT_EQ(CLVDimension::dimensionPrecision(row.value, row.form), row.code) << row.value;
        EXPECT_EQ(CLVDimension::dimensionPrecisionInt(row.code, row.form), row.back) << row.code;
    }
    // A code from the decimal range asked for under a fraction form reads as sixty-fourths.
    EXPECT_EQ(CLVDimension::dimensionPrecisionInt(3, kDimensionFormFractions), 6);
}

TEST(DimensionForms, EnablingSets)
{
    const auto items = [] {
        std::vector<DimensionPopupItem> list;
        for (const QString &title : CLVDimension::dimensionFormNameStrings())
            list.push_back({title, false});
        return list;
    };
    const auto enabled = [](const std::vector<DimensionPopupItem> &list) {
        QStringList titles;
        for (const DimensionPopupItem &item : list)
            if (item.enabled)
                titles.append(item.title);
        return titles.join(u',').toStdString();
    };
    // The same list passes through three calls, so each must also switch off what the one before
    // enabled. Deg-Min-Sec, enabled for angles, has to be gone once the list is set for metres.
    std::vector<DimensionPopupItem> forms = items();
    CLVDimension::enableAnglesDimensionFormPopup(forms);
    EXPECT_EQ(enabled(forms), "Decimal,-(alternate),Fractions,Deg-Min-Sec");
    CLVDimension::enableDimensionFormPopup(forms, CLVUnits::meters());
    EXPECT_EQ(enabled(forms), "Decimal,-(alternate),Fractions,cm");
    CLVDimension::enableDimensionFormPopup(forms, CLVUnits::rods());
    EXPECT_EQ(enabled(forms), "Decimal,-(alternate),Fractions,Feet-Inches,Inches,cm,Fraction ft-in,fraction Inches,Yards-Feet");

    std::vector<DimensionPopupItem> units;
    for (const QString &title : CLVDimension::dimensionUnitsNameStrings())
        units.push_back({title, false});
    // Millimetres have no punctuation mark, so that naming stays disabled; feet have one, and the
    // same list must then gain it.
    CLVDimension::enableDimensionUnitsPopup(units, CLVUnits::mm());
    EXPECT_EQ(enabled(units), "Nothing,Abbreviate,Full Units");
    CLVDimension::enableDimensionUnitsPopup(units, CLVUnits::feet());
    EXPECT_EQ(enabled(units), "Nothing,Abbreviate,Punctuation,Full Units");
}

} // namespace
} // namespace velloran
