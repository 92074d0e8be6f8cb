/*
 * Answers questions about a unit from one constant table whose row number is the unit index.
 * Conversions pass through inches, using the table's points per unit. The mark search offers each
 * unit's names, abbreviation and punctuation to a running best match, which keeps the earliest and
 * then the longest. A unit object may hold an index outside the table, so the row lookup can
 * answer null and its callers supply a fallback. The round intervals for rulers and grids are
 * plain arithmetic and use no table.
 */
#include "foundation/CLVUnits.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// The metric factors come from the inch, so that a metre and an inch agree to the last digit.
constexpr double kPointsPerCentimeter = 72.0 / 2.54;
// About 2.8346 points. The table derives the kyu from it as a quarter of a millimetre and the
// shaku as 303 millimetres.
constexpr double kPointsPerMillimeter = 72.0 / 25.4;

// This is U+00B5, not the Greek letter U+03BC, which looks alike but is unequal in the exact
// comparison of unitsIndexFromAbreviation.
constexpr char16_t kMicroSign = 0xB5;

// One row per unit. The order of the rows must follow CLVUnitsIndex, because nothing in a row
// repeats its index.
struct UnitsTableRow {
    // Serves as the translation key and as the name that files carry. Changing one, even its case
    // or its singular form, makes unitsIndexFromString miss the old name and answer inches.
    const char *name;
    std::array<const char *, 2> alternateNames; // unused slots are null
    const char *abbreviation;                   // null: the micro sign
    // Must stay above zero, since fromInches divides by a value made from it.
    double pointsPerUnit;
    const char *displayFormat;
    // An index into this same table. The pairing need not be mutual: yards point to meters, but
    // meters point to feet. Kyu and shaku point to themselves.
    int alternateUnit;
};

// Rows 0 to 16; row 16 is the value for no unit, whose name is the prepared "???".
constexpr std::array<UnitsTableRow, 17> kUnitsTable{{
    {"Feet", {"Feet", "foot"}, "ft", 864, "###0.0000", kUnitsMeters},
    {"Inches", {"Inches", "Inch"}, "in", 72, "###0.000", kUnitsCentimeters},
    {"Yards", {"yards", "Yard"}, "yd", 2592, "###0.0000", kUnitsMeters},
    {"Rods", {"Rod", "Rods"}, "rd", 14256, "###0.0000", kUnitsYards},
    {"Miles", {"Miles", "mile"}, "mi", 4561920, "###0.0000", kUnitsKilometers},
    {"Kilometers", {"Kilometer", "Kilometers"}, "km", kPointsPerCentimeter * 100000, "###0.0000", kUnitsMiles},
    {"Meters", {"Meters", "Meter"}, "m", kPointsPerCentimeter * 100, "###0.0000", kUnitsFeet},
    {"Centimeters", {"Centimeters", "Centimeter"}, "cm", kPointsPerCentimeter, "###0.00", kUnitsInches},
    {"Millimeters", {"Millimeters", "Millimeter"}, "mm", kPointsPerMillimeter, "###0.0", kUnitsMils},
    {"Microns", {"Microns", "Micron"}, nullptr, 72.0 / 25400, "###0.000", kUnitsMillimeters},
    {"Nanometer", {"Nanometers", "Nanometer"}, "nm", 72.0 / 2.54e7, "###0.000", kUnitsMillimeters},
    {"Mils", {"Mils", "Mil"}, "mil", 0.072, "###0", kUnitsMillimeters},
    {"Points", {"Points", "Point"}, "pts", 1, "###0.0", kUnitsInches},
    {"Picas", {"Picas", "Pica"}, "pc", 12, "###0.0", kUnitsMillimeters},
    {"Kyus", {"Kyu", nullptr}, "kyu", kPointsPerMillimeter * 0.25, "###0.0", kUnitsKyu},
    {"shaku", {"shaku", nullptr}, "shaku", kPointsPerMillimeter * 303, "###0.0000", kUnitsShaku},
    {"???", {nullptr, nullptr}, "ft", 864, "###0.0000", kUnitsMeters},
}};

// Formats by precision, 0 to 9 decimals.
constexpr std::array<const char *, 10> kPrecisionFormats{
    "###0", "###0.0", "###0.00", "###0.000", "###0.0000", "###0.00000", "###0.000000", "###0.0000000",
    "###0.00000000", "###0.000000000",
};
constexpr const char *kOutOfRangePrecisionFormat = "###0.00";

// Interval searches stop after this many decades, far beyond any double's range.
constexpr int kIntervalDecadeCap = 400;

QString preparedUnknownUnitName; // main thread only

// Row 16 is a valid answer here although makeWithUnitsIndex refuses that index. Null is a normal
// result, because unitsFromIndex and setUnits take any number.
const UnitsTableRow *unitsRow(int index)
{
    return index >= 0 && index <= kUnitsNoUnit ? &kUnitsTable[size_t(index)] : nullptr;
}

QString unlocalizedAbbreviation(const UnitsTableRow &row)
{
    return row.abbreviation ? QString::fromLatin1(row.abbreviation) : QString(QChar(kMicroSign));
}

// A candidate mark: where it was found and how long it is.
struct UnitsMarkMatch {
    // A location of -1 means that no candidate has been found yet; units then still holds 16,
    // which unitsMark hands out as its "nothing found" answer.
    Index location = -1;
    Index length = 0;
    int units = kUnitsNoUnit;
};

// Where candidate occurs, without regard to case, within the range; -1 when it does not.
Index findUnitsCandidate(QStringView searched, Index offset, const QString &candidate, Index textLength)
{
    // indexOf finds an empty text at position 0, so without this test a unit with no punctuation
    // would match at the start of the range.
    if (candidate.isEmpty() || candidate.size() > textLength)
        return -1;
    // The position found counts from the start of the searched part, so the offset is added to
    // make it a position in the whole text.
    const qsizetype at = searched.indexOf(candidate, 0, Qt::CaseInsensitive);
    return at < 0 ? -1 : offset + at;
}

void considerUnitsCandidate(UnitsMarkMatch &best, Index location, Index length, int units)
{
    if (location < 0)
        return;
    // On a full tie the earlier candidate stays, so the lower unit index wins. For "5 mm" the "m"
    // of meters is found first at 2 with length 1, then "mm" replaces it at 2 with length 2.
    if (best.location < 0 || location < best.location || (location == best.location && length > best.length))
        best = {location, length, units};
}

} // namespace

std::optional<CLVUnits> CLVUnits::makeWithUnitsIndex(int index)
{
    if (index < 0 || index >= kUnitsCount)
        return std::nullopt;
    return CLVUnits(index);
}

// --- names ---------------------------------------------------------------------------------------

void CLVUnits::prepareUnknownUnitName()
{
    preparedUnknownUnitName = clvLocalizedString(QString::fromLatin1(kUnitsTable[kUnitsNoUnit].name));
}

QString CLVUnits::unitNameFromIndex(int index, bool localize)
{
    // The localize flag has no effect for this index: the answer is the prepared translation
    // either way.
    if (index == kUnitsNoUnit) {
        if (preparedUnknownUnitName.isEmpty())
            prepareUnknownUnitName();
        return preparedUnknownUnitName;
    }
    const UnitsTableRow *row = unitsRow(index);
    if (!row)
        return {};
    const QString name = QString::fromLatin1(row->name);
    return localize ? clvLocalizedString(name) : name;
}

QString CLVUnits::unitAbreviationFromIndex(int index, bool localize)
{
    const UnitsTableRow *row = unitsRow(index);
    if (!row)
        return {};
    const QString abbreviation = clvLocalizedString(unlocalizedAbbreviation(*row));
    return localize ? clvLocalizedString(abbreviation) : abbreviation;
}

QStringList CLVUnits::unitAlternateNamesFromIndex(int index)
{
    if (index < 0 || index >= kUnitsCount)
        return {};
    QStringList names;
    for (const char *name : kUnitsTable[size_t(index)].alternateNames) {
        if (name)
            names << clvLocalizedString(QString::fromLatin1(name));
    }
    return names;
}

QString CLVUnits::unitPunctuationFromIndex(int index)
{
    if (index == kUnitsFeet)
        return QStringLiteral("'");
    if (index == kUnitsInches)
        return QStringLiteral("\"");
    return {};
}

int CLVUnits::unitsIndexFromString(const QString &text, bool localize)
{
    for (int index = 0; index < kUnitsCount; ++index) {
        if (unitNameFromIndex(index, localize) == text)
            return index;
    }
    return kUnitsInches;
}

int CLVUnits::unitsIndexFromAbreviation(const QString &text, bool localize)
{
    // Even with localize false the abbreviations compared have been through the lookup once, so
    // the text must match the translated form.
    for (int index = 0; index < kUnitsCount; ++index) {
        if (unitAbreviationFromIndex(index, localize) == text)
            return index;
    }
    return kUnitsInches;
}

const QStringList &CLVUnits::namesOfAllUnits()
{
    // Position in this list equals the unit index, and unitsMark relies on that. The translations
    // are those of the first call and stay for the rest of the run.
    static const QStringList names = [] {
        QStringList list;
        for (int index = 0; index < kUnitsCount; ++index)
            list << unitNameFromIndex(index, true);
        return list;
    }();
    return names;
}

const QStringList &CLVUnits::abreviationOfAllUnits()
{
    static const QStringList abbreviations = [] {
        QStringList list;
        for (int index = 0; index < kUnitsCount; ++index) {
            // Leaving units out shifts the later ones, so a position here is not a unit index:
            // points have index 12 but stand at position 11.
            if (index != kUnitsRods && index != kUnitsKyu && index != kUnitsShaku)
                list << unitAbreviationFromIndex(index, true);
        }
        return list;
    }();
    return abbreviations;
}

const QStringList &CLVUnits::abreviationOfPaperUnits()
{
    static const QStringList abbreviations = [] {
        QStringList list;
        for (const int index : {kUnitsInches, kUnitsCentimeters, kUnitsMillimeters, kUnitsPoints, kUnitsPicas})
            list << unitAbreviationFromIndex(index, true);
        return list;
    }();
    return abbreviations;
}

// --- factors and formatters ----------------------------------------------------------------------

double CLVUnits::unitToPointsConversionFactorForIndex(int index)
{
    const UnitsTableRow *row = unitsRow(index);
    // The fallback of 1 makes an unknown index measure like points and keeps the division in
    // fromInches away from zero.
    return row ? row->pointsPerUnit : 1;
}

void CLVUnits::updateFormatter(NumberFormatter &formatter, int precision)
{
    formatter.usesGroupingSeparator = false;
    const bool known = precision >= 0 && precision < int(kPrecisionFormats.size());
    formatter.format = QString::fromLatin1(known ? kPrecisionFormats[size_t(precision)] : kOutOfRangePrecisionFormat);
    // The separator is stored in the formatter, so a change of locale shows only after another
    // call.
    formatter.decimalSeparator = localeDecimalSeparator();
}

void CLVUnits::updateFormatter(NumberFormatter &formatter) const
{
    formatter.usesGroupingSeparator = false;
    // With an index outside the table the formatter keeps the pattern it already had.
    if (const UnitsTableRow *row = unitsRow(units_))
        formatter.format = QString::fromLatin1(row->displayFormat);
    formatter.decimalSeparator = localeDecimalSeparator();
}

// --- unit marks ----------------------------------------------------------------------------------

QString CLVUnits::unitsMark(const QString &text, UnitsTextRange &range, int *foundUnits)
{
    if (text.isEmpty())
        return {};
    // A range reaching outside the text is cut to it.
    const Index textLength = text.size();
    const Index from = std::clamp<Index>(range.location, 0, textLength);
    // The end counts from the location as given, before it was cut: for a text of 5, location -2
    // and length 4 give 0 to 2, not 0 to 4. A negative length gives an empty range. Using from as
    // the lower bound keeps the end from falling before the start.
    const Index to = std::clamp<Index>(range.location + std::max<Index>(range.length, 0), from, textLength);
    const QStringView searched = QStringView(text).mid(from, to - from);

    UnitsMarkMatch best;
    const QStringList &names = namesOfAllUnits();
    for (int index = 0; index < int(names.size()); ++index) {
        const auto consider = [&](const QString &candidate) {
            const Index at = findUnitsCandidate(searched, from, candidate, textLength);
            considerUnitsCandidate(best, at, candidate.size(), index);
            return at >= 0;
        };
        consider(names[index]);
        consider(unitAbreviationFromIndex(index, true));
        consider(unitPunctuationFromIndex(index));
        for (const QString &alternate : unitAlternateNamesFromIndex(index)) {
            if (consider(alternate))
                break;
        }
    }
    if (foundUnits)
        *foundUnits = best.units;
    if (best.location < 0)
        return {};
    range = {best.location, best.length};
    return text.mid(best.location, best.length);
}

std::optional<CLVUnits> CLVUnits::unitsFromMark(const QString &text)
{
    UnitsTextRange range{0, text.size()};
    int found = kUnitsNoUnit;
    // An empty answer is a sure sign of no match, because empty candidates are turned away before
    // they can be considered.
    if (unitsMark(text, range, &found).isEmpty())
        return std::nullopt;
    return CLVUnits(found);
}

// --- the instance --------------------------------------------------------------------------------

QString CLVUnits::abbreviation() const { return unitAbreviationFromIndex(units_, true); }

std::optional<CLVUnits> CLVUnits::alternateUnits() const
{
    const UnitsTableRow *row = unitsRow(units_);
    if (!row)
        return std::nullopt;
    return CLVUnits(row->alternateUnit);
}

double CLVUnits::toInches(double length) const
{
    // Two feet give 2 * 864 / 72 = 24 inches.
    return length * unitToPointsConversionFactorForIndex(units_) / pointsPerInch();
}

// Dividing by the length of one unit in inches makes this the inverse of toInches: for feet, 24 /
// 12 = 2.
double CLVUnits::fromInches(double length) const { return length / toInches(1); }

double CLVUnits::convertDoubleFromUnits(double length, const CLVUnits &other) const
{
    // Besides saving work, this returns the length exactly; the trip through inches could alter
    // its last digit.
    if (units_ == other.units_)
        return length;
    return fromInches(other.toInches(length));
}

double CLVUnits::convertDoubleToUnits(double length, const CLVUnits &other) const
{
    if (units_ == other.units_)
        return length;
    // Gives the same result as other.convertDoubleFromUnits(length, *this).
    return other.fromInches(toInches(length));
}

Point CLVUnits::convertPointFromUnits(Point point, const CLVUnits &other) const
{
    return {convertDoubleFromUnits(point.x, other), convertDoubleFromUnits(point.y, other)};
}

Size CLVUnits::convertSizeFromUnits(Size size, const CLVUnits &other) const
{
    return {convertDoubleFromUnits(size.width, other), convertDoubleFromUnits(size.height, other)};
}

Rect CLVUnits::convertRectFromUnits(const Rect &rect, const CLVUnits &other) const
{
    // Units differ only by a factor and share their zero, so origin and size can be converted
    // separately.
    return {convertPointFromUnits(rect.origin, other), convertSizeFromUnits(rect.size, other)};
}

Point CLVUnits::convertPointToUnits(Point point, const CLVUnits &other) const
{
    return {convertDoubleToUnits(point.x, other), convertDoubleToUnits(point.y, other)};
}

Rect CLVUnits::convertRectToUnits(const Rect &rect, const CLVUnits &other) const
{
    return {convertPointToUnits(rect.origin, other),
            Size{convertDoubleToUnits(rect.size.width, other), convertDoubleToUnits(rect.size.height, other)}};
}

// --- round intervals -----------------------------------------------------------------------------

double CLVUnits::decimalFractionIntervalForInterval(double interval)
{
    // The first test is written as a negation so that NaN, which fails every comparison, also
    // answers 1.
    if (!(interval > 0) || !std::isfinite(interval) || interval >= 0.8)
        return 1;
    double r = 1;
    for (int decade = 0; decade < kIntervalDecadeCap; ++decade) {
        // In the decade of r, intervals above 0.4 r give 0.5 r and those above 0.15 r give 0.2 r.
        // So 0.5 answers 0.5 and 0.3 answers 0.2.
        if (interval > 0.4 * r)
            return 0.5 * r;
        if (interval > 0.15 * r)
            return 0.2 * r;
        r /= 10;
        // With r now a tenth, this catches what lies between the bands: 0.12 is not below 0.08 and
        // answers 0.1. For 0.03 the loop goes on, and 0.03 > 0.015 answers 0.02.
        if (!(0.8 * r > interval))
            return r;
    }
    return r;
}

double CLVUnits::decimalIntegerIntervalForInterval(double interval)
{
    if (!(interval > 0) || !std::isfinite(interval) || interval <= 2.1)
        return 1;
    double r = 1;
    for (int decade = 0; decade < kIntervalDecadeCap; ++decade) {
        // Mirrors the fraction search upwards: below 5.5 r the answer is 2 r, below 9.5 r it is 5
        // r. So 3 answers 2 and 7 answers 5.
        if (5.5 * r > interval)
            return 2 * r;
        if (9.5 * r > interval)
            return 5 * r;
        r *= 10;
        // Takes the intervals from 9.5 up to 21 in the first decade: 9.7 answers 10. For 30 the
        // loop goes on with r = 10, and 55 > 30 answers 20.
        if (!(interval > 2.1 * r))
            return r;
    }
    return r;
}

double CLVUnits::displayIntervalForActualInterval(double interval)
{
    // Zero and negative intervals also come this way and get 1 from the guard there. NaN fails
    // both comparisons and reaches the final 1.
    if (interval < 0.8)
        return fractionIntervalForInterval(interval);
    if (interval > 2)
        return intergerIntervalForInterval(interval);
    return 1;
}

} // namespace velloran
