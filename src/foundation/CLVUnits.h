// One length unit of a fixed list, and conversions of lengths between units through the
// drawing's native unit, the point (72 per inch). Drawing scales, dimensions, rulers, grids and
// every number field use it. A unit is stored and compared as its index; files name units by
// their unlocalised names, and the numeric entry finds unit marks typed after a number with the
// mark search here.
//
// Main thread only, like the number fields it serves; the unit lists are built once, on first use.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// Unit indexes as stored. NoUnit is what searches answer when they find nothing.
enum CLVUnitsIndex : int {
    kUnitsFeet = 0,
    kUnitsInches = 1,
    kUnitsYards = 2,
    kUnitsRods = 3,
    kUnitsMiles = 4,
    kUnitsKilometers = 5,
    kUnitsMeters = 6,
    kUnitsCentimeters = 7,
    kUnitsMillimeters = 8,
    kUnitsMicrons = 9,
    kUnitsNanometers = 10,
    kUnitsMils = 11,
    kUnitsPoints = 12,
    kUnitsPicas = 13,
    kUnitsKyu = 14,
    kUnitsShaku = 15,
    kUnitsNoUnit = 16,
};

// The unit indexes a unit object can be made with: feet through shaku.
inline constexpr int kUnitsCount = 16;

// A range of a text in UTF-16 code units.
struct UnitsTextRange {
    Index location = 0;
    Index length = 0;

    friend constexpr bool operator==(const UnitsTextRange &, const UnitsTextRange &) = default;
};

// What a unit sets on a number field's formatter, which then shows its numbers with it: a
// pattern of the "###0.000" kind, whether thousands are grouped, and the decimal separator.
struct NumberFormatter {
    QString format;
    bool usesGroupingSeparator = true;
    QString decimalSeparator = QStringLiteral(".");
};

class CLVUnits {
public:
    // Inches.
    CLVUnits() = default;
    // The unit of that index when it is 0 to 15; nothing otherwise.
    [[nodiscard]] static std::optional<CLVUnits> makeWithUnitsIndex(int index);

    // --- the units by name; unitsFromIndex keeps any index it is given ---------------------------
    [[nodiscard]] static CLVUnits unitsFromIndex(int index) { return CLVUnits(index); }
    [[nodiscard]] static CLVUnits feet() { return CLVUnits(kUnitsFeet); }
    [[nodiscard]] static CLVUnits inches() { return CLVUnits(kUnitsInches); }
    [[nodiscard]] static CLVUnits yards() { return CLVUnits(kUnitsYards); }
    [[nodiscard]] static CLVUnits rods() { return CLVUnits(kUnitsRods); }
    [[nodiscard]] static CLVUnits miles() { return CLVUnits(kUnitsMiles); }
    [[nodiscard]] static CLVUnits kilometers() { return CLVUnits(kUnitsKilometers); }
    [[nodiscard]] static CLVUnits meters() { return CLVUnits(kUnitsMeters); }
    [[nodiscard]] static CLVUnits cm() { return CLVUnits(kUnitsCentimeters); }
    [[nodiscard]] static CLVUnits mm() { return CLVUnits(kUnitsMillimeters); }
    [[nodiscard]] static CLVUnits micron() { return CLVUnits(kUnitsMicrons); }
    [[nodiscard]] static CLVUnits nanometer() { return CLVUnits(kUnitsNanometers); }
    [[nodiscard]] static CLVUnits mils() { return CLVUnits(kUnitsMils); }
    [[nodiscard]] static CLVUnits points() { return CLVUnits(kUnitsPoints); }
    [[nodiscard]] static CLVUnits picas() { return CLVUnits(kUnitsPicas); }
    [[nodiscard]] static CLVUnits kyu() { return CLVUnits(kUnitsKyu); }
    [[nodiscard]] static CLVUnits shaku() { return CLVUnits(kUnitsShaku); }
    // The drawing's own unit, the point.
    [[nodiscard]] static CLVUnits nativeUnits() { return points(); }

    // --- names ------------------------------------------------------------------------------
    // The unlocalised name, or its translation when localize; index 16 answers the localised
    // "???" prepared at start-up; indexes outside 0 to 16 answer an empty text.
    [[nodiscard]] static QString unitNameFromIndex(int index, bool localize);
    // The abbreviation, always passed through the lookup (twice when localize); empty outside
    // 0 to 16.
    [[nodiscard]] static QString unitAbreviationFromIndex(int index, bool localize);
    // The localised alternate names in table order; empty for 16 and every index outside 0 to 15.
    [[nodiscard]] static QStringList unitAlternateNamesFromIndex(int index);
    // "'" for feet, the double quote for inches, empty for every other index.
    [[nodiscard]] static QString unitPunctuationFromIndex(int index);
    // The first index 0 to 15 whose name (localised when asked) equals the text exactly; inches
    // when none does.
    [[nodiscard]] static int unitsIndexFromString(const QString &text, bool localize);
    // The same against the abbreviations.
    [[nodiscard]] static int unitsIndexFromAbreviation(const QString &text, bool localize);
    // The 16 localised names, indexes 0 to 15.
    [[nodiscard]] static const QStringList &namesOfAllUnits();
    // The localised abbreviations of every unit but rods, kyu and shaku.
    [[nodiscard]] static const QStringList &abreviationOfAllUnits();
    // The localised abbreviations of inches, centimeters, millimeters, points and picas, for the
    // page-size unit menus.
    [[nodiscard]] static const QStringList &abreviationOfPaperUnits();

    // The localised "???" that names index 16: prepared once at start-up, or on first use.
    static void prepareUnknownUnitName();

    // --- factors ----------------------------------------------------------------------------
    // Points per unit; 1 outside 0 to 16.
    [[nodiscard]] static double unitToPointsConversionFactorForIndex(int index);
    [[nodiscard]] static constexpr double pointsPerInch() { return 72; }

    // --- formatters -------------------------------------------------------------------------
    // Grouping off; "###0" for precision 0 and one more decimal per digit up to 9, "###0.00"
    // for any other precision; the locale's decimal separator.
    static void updateFormatter(NumberFormatter &formatter, int precision);
    // Grouping off; this unit's display format (none set outside 0 to 16); the locale's decimal
    // separator.
    void updateFormatter(NumberFormatter &formatter) const;

    // --- unit marks -------------------------------------------------------------------------
    // The unit mark within range of text, as written there: the earliest name, abbreviation,
    // punctuation or alternate name of any unit, the longest where several start at the same
    // place (so "mm" beats "m"), compared without regard to case. range becomes the mark's range
    // and *foundUnits (when given) its unit index; when nothing matches, range is left alone,
    // *foundUnits becomes 16 and the answer is empty. An empty text answers empty at once and
    // touches neither output.
    [[nodiscard]] static QString unitsMark(const QString &text, UnitsTextRange &range, int *foundUnits);
    [[nodiscard]] static QString unitsMark(const QString &text, UnitsTextRange &range)
    {
        return unitsMark(text, range, nullptr);
    }
    // The unit of the mark found anywhere in the text; nothing when there is none.
    [[nodiscard]] static std::optional<CLVUnits> unitsFromMark(const QString &text);

    // --- the instance -----------------------------------------------------------------------
    [[nodiscard]] int units() const { return units_; }
    void setUnits(int index) { units_ = index; }
    // The abbreviation, localised.
    [[nodiscard]] QString abbreviation() const;
    // The unit shown beside this one where a second unit helps (meters beside feet); nothing
    // outside 0 to 16.
    [[nodiscard]] std::optional<CLVUnits> alternateUnits() const;
    // Kilometers through shaku and the value for no unit (mils, points and picas included).
    [[nodiscard]] bool metricUnits() const { return units_ >= kUnitsKilometers && units_ <= kUnitsNoUnit; }

    [[nodiscard]] double toInches(double length) const;
    [[nodiscard]] double fromInches(double length) const;
    // A length given in other units, answered in these (unchanged when the indexes are equal).
    [[nodiscard]] double convertDoubleFromUnits(double length, const CLVUnits &other) const;
    // A length given in these units, answered in other.
    [[nodiscard]] double convertDoubleToUnits(double length, const CLVUnits &other) const;
    [[nodiscard]] Point convertPointFromUnits(Point point, const CLVUnits &other) const;
    [[nodiscard]] Size convertSizeFromUnits(Size size, const CLVUnits &other) const;
    [[nodiscard]] Rect convertRectFromUnits(const Rect &rect, const CLVUnits &other) const;
    [[nodiscard]] Point convertPointToUnits(Point point, const CLVUnits &other) const;
    [[nodiscard]] Rect convertRectToUnits(const Rect &rect, const CLVUnits &other) const;

    // --- round intervals for rulers and grids ----------------------------------------------
    // Rulers and grids pass positive intervals; zero, negative and non-finite ones answer 1.
    // 1 from 0.8 up, else the first of 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, ... that fits.
    [[nodiscard]] static double decimalFractionIntervalForInterval(double interval);
    // 1 up to 2.1, else the first of 2, 5, 10, 20, 50, 100, ... that fits.
    [[nodiscard]] static double decimalIntegerIntervalForInterval(double interval);
    [[nodiscard]] static double fractionIntervalForInterval(double interval)
    {
        return decimalFractionIntervalForInterval(interval);
    }
    [[nodiscard]] static double intergerIntervalForInterval(double interval)
    {
        return decimalIntegerIntervalForInterval(interval);
    }
    // The fraction interval below 0.8, the integer one above 2, else 1.
    [[nodiscard]] static double displayIntervalForActualInterval(double interval);

    friend bool operator==(const CLVUnits &, const CLVUnits &) = default;

private:
    explicit CLVUnits(int index) : units_(index) {}

    int units_ = kUnitsInches;
};

} // namespace velloran
