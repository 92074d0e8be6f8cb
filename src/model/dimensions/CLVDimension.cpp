/*
 * Turns measurement reports into the text shown for them. stringForReportInfo converts a report's
 * raw value through the layer, dimStringForValue picks a writer by form_, and
 * dimensionForReportInfos joins the finished texts. decimalText is the common ground of the
 * writers: the two feet-inches forms and the yards-feet form fall back on it when a value is not
 * finite or too large to count. Unit wording comes from unitsText, except in the forms that split
 * a value into two or three units, which build it in themselves. Apart from the formatter's own
 * settings, the only state that outlives a call is the two caches of localised words.
 */
#include "model/dimensions/CLVDimension.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/MeasurementReport.h"
#include "model/layer/CLVLayer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace velloran {

namespace {

// Has to stay the last index of kFeetInchHalfSteps, because every precision up to this value is
// used to index that table.
constexpr int kMostFormatDecimals = 12;
constexpr int kFallbackDecimals = 2;
// Whole feet, yards or fractions are counted in 64-bit integers: beyond this a value is written
// in decimals rather than overflow them.
constexpr double kLargestCountedValue = 1e15;

// The amounts that round the inches of the feet-inch form to their last shown decimal.
constexpr std::array<double, 13> kFeetInchHalfSteps{0.4999999999999, 0.0499999999999, 0.0049999999999,
                                                    0.000499999999,  4.9999999e-5,    4.999999e-6,
                                                    4.99999e-7,      4.9999e-8,       4.999e-9,
                                                    4.99e-10,        4.9e-11,         4e-11,
                                                    0};
// Equal to the two-decimal entry of the table above, to go with kFallbackDecimals. The two have to
// change together, or the carry into feet no longer matches the digits shown.
constexpr double kFallbackHalfStep = 0.0049999999999;

// stringForReportInfo converts the side of a square to the unit, squares it and divides by the
// divisor: with {kUnitsFeet, 43560}, 87120 square feet become 2. Row n - 1 serves form n, and
// unitsText names the unit from the same row, so reordering the table changes what stored form
// codes mean.
struct AreaConversion {
    int unit;
    double divisor;
};
// Area forms 1 to 16: the length unit a side is measured in and what its square is divided by.
constexpr std::array<AreaConversion, 16> kAreaConversions{{
    {kUnitsInches, 1},       {kUnitsFeet, 1},      {kUnitsYards, 1},   {kUnitsMiles, 1},
    {kUnitsCentimeters, 1},  {kUnitsMeters, 1},    {kUnitsKilometers, 1}, {kUnitsMeters, 100},
    {kUnitsRods, 1},         {kUnitsFeet, 43560},  {kUnitsMeters, 10000}, {kUnitsMeters, 3.306},
    {kUnitsMeters, 3.306},   {kUnitsMeters, 99.17}, {kUnitsMeters, 991.7}, {kUnitsMeters, 9917},
}};
// The words that stand alone for area forms 8 and 10 to 16.
QString areaFormWord(std::int32_t form)
{
    // The texts are the keys that unitsText hands to clvLocalizedString, so a changed spelling is
    // also a changed lookup. An empty result tells unitsText to name the side's unit as a square
    // instead.
    switch (form) {
    case 8: return QStringLiteral("Are");
    case 10: return QStringLiteral("Acre");
    case 11: return QStringLiteral("Hectacre");
    case 12: return QStringLiteral("tsubo");
    case 13: return QStringLiteral("bu");
    case 14: return QStringLiteral("se");
    case 15: return QStringLiteral("tan");
    case 16: return QStringLiteral("cho");
    default: return {};
    }
}

// A precision outside 0 to 12 counts as two decimals, not as the nearest limit: 13 gives 2, not
// 12.
int effectiveDecimals(std::int64_t precision)
{
    return precision >= 0 && precision <= kMostFormatDecimals ? int(precision) : kFallbackDecimals;
}

// printf's fixed notation, without going through a format string per value.
QString fixedText(double value, int decimals)
{
    // The largest double has 309 digits before the point. With a sign, the point, 12 decimals and
    // the terminator that makes 324 characters, so the buffer holds any value at the precisions
    // effectiveDecimals lets through.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (length < 0)
        return {};
    // snprintf returns the length the whole text would have had, without the terminator. The cap
    // keeps the read inside the buffer even if the text was cut short.
    return QString::fromLatin1(buffer, std::min<int>(length, int(sizeof buffer) - 1));
}

// Zero means that the unit has no factor here, so a caller has to test the result before dividing
// by it.
double inchesPerUnit(int unit)
{
    switch (unit) {
    case kUnitsFeet: return 12;
    case kUnitsInches: return 1;
    case kUnitsYards: return 36;
    case kUnitsMiles: return 63360;
    default: return 0;
    }
}

// Brings a value to feet before the yards-feet writer splits it: 2 yards become 6, 18 inches
// become 1.5.
double feetPerUnit(int unit)
{
    switch (unit) {
    case kUnitsFeet: return 1;
    case kUnitsInches: return 1.0 / 12;
    case kUnitsYards: return 3;
    case kUnitsMiles: return 5280;
    default: return 0;
    }
}

QString inchMark() { return QStringLiteral("\""); }

// The writers that split a magnitude into parts put the sign back here, once, in front of the
// whole text. The test is on the original value, so the sign of a single part has no say in it.
QString withSign(double value, const QString &text)
{
    return value < 0 ? QLatin1Char('-') + text : text;
}

// Looking a word up in the string tables costs more than writing the number it follows, and
// every field and exported coordinate writes one: each word is looked up once (the tables do not
// change while the program runs; the writers run on the main thread only).
const QString &word(const char *key)
{
    // The key is the pointer, not the characters, so callers must pass string literals or other
    // text that lives as long as the program. Equal words at two addresses merely take two
    // entries. The returned reference stays valid as the map grows, because a rehash does not move
    // its elements.
    static std::unordered_map<const char *, QString> words;
    auto found = words.find(key);
    if (found == words.end())
        found = words.emplace(key, clvLocalizedString(QString::fromLatin1(key))).first;
    return found->second;
}

// The localised name or abbreviation of a unit, looked up once for the same reason.
QString unitWord(bool fullName, int unit)
{
    // Indexes outside the known units have no slot in the table below and are looked up afresh.
    if (unit < 0 || unit > kUnitsNoUnit)
        return fullName ? CLVUnits::unitNameFromIndex(unit, true) : CLVUnits::unitAbreviationFromIndex(unit, true);
    static std::array<std::optional<QString>, 2 * (kUnitsNoUnit + 1)> words;
    // Abbreviations fill the first half of the table and full names the second, both in unit
    // order. The optional tells a word not yet looked up from one that is an empty text.
    std::optional<QString> &slot = words[std::size_t(fullName ? kUnitsNoUnit + 1 + unit : unit)];
    if (!slot)
        slot = fullName ? CLVUnits::unitNameFromIndex(unit, true) : CLVUnits::unitAbreviationFromIndex(unit, true);
    return *slot;
}

QString unknownText() { return word("???"); }

// Yards and miles are left out although inchesPerUnit has factors for them: dimStringForValue uses
// this test to write them as decimals in the feet-inches forms.
bool isEnglishFeetInchesUnit(int unit) { return unit == kUnitsFeet || unit == kUnitsInches; }

} // namespace

QString CLVDimension::dimFormatStr() const
{
    // arg() replaces only the numbered marker, so the leading "%." survives: precision 3 gives
    // "%.3f".
    return QStringLiteral("%.%1f").arg(effectiveDecimals(precision_));
}

std::optional<QString> CLVDimension::unitsStringForScale(const CLVScale &scale, const CLVReportInfo &report) const
{
    return unitsText(scale.units().units(), report);
}

// Returns no value, rather than an empty text, when nothing is to be appended. Angles are settled
// first because their wording does not depend on the length unit passed in. An area form may then
// replace that unit before it is named.
std::optional<QString> CLVDimension::unitsText(int unit, const CLVReportInfo &report) const
{
    if (units_ == kDimensionUnitsNothing || !report.hasUnits())
        return std::nullopt;
    const std::int32_t kind = report.dimensionReport();
    if (kind == kReportDegrees || kind == kReportRadians) {
        const bool degrees = kind == kReportDegrees;
        switch (units_) {
        case kDimensionUnitsFullUnits: return QLatin1Char(' ') + word(degrees ? "degrees" : "radians");
        case kDimensionUnitsAbbreviate: return QLatin1Char(' ') + word(degrees ? "deg" : "rdn");
        case kDimensionUnitsPunctuation:
            return degrees ? QStringLiteral(" \u00B0") : QLatin1Char(' ') + word("rdn");
        default: return std::nullopt;
        }
    }
    const bool area = kind == kReportArea;
    // The natural form keeps the caller's unit. The others either stand as a word of their own or
    // name the unit the side was measured in: form 10 gives the localised "Acre" in each naming
    // style, while form 2 abbreviated gives the abbreviation for feet followed by "**2".
    if (area && areaForm_ != kDimensionAreaFormNatural && areaForm_ >= 1 && areaForm_ <= kDimensionAreaFormLast) {
        const QString alone = areaFormWord(areaForm_);
        if (!alone.isEmpty())
            return clvLocalizedString(alone);
        unit = kAreaConversions[std::size_t(areaForm_ - 1)].unit;
    }
    std::optional<QString> text;
    switch (units_) {
    case kDimensionUnitsFullUnits: text = QLatin1Char(' ') + unitWord(true, unit); break;
    case kDimensionUnitsAbbreviate: text = QLatin1Char(' ') + unitWord(false, unit); break;
    case kDimensionUnitsPunctuation:
        // A unit without a mark leaves the text unset, which also keeps the square suffix below
        // from standing alone after the number.
        if (QString mark = CLVUnits::unitPunctuationFromIndex(unit); !mark.isEmpty())
            text = mark;
        break;
    default: break;
    }
    if (area && text)
        text->append(QStringLiteral("**2"));
    return text;
}

QString CLVDimension::dimDecimalStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const
{
    return decimalText(value, scale.units().units(), report);
}

// The unit only chooses the wording; the value must already be in it. Callers that write in
// another unit convert first and pass the new unit along.
QString CLVDimension::decimalText(double value, int unit, const CLVReportInfo &report) const
{
    QString text = fixedText(value, effectiveDecimals(precision_));
    if (std::fabs(value) < 1 && !leadingZero_)
        text = stripLeadingZero(text);
    // A small negative value can round to zero and still carry its sign: -0.0004 at three decimals
    // comes out of printf as "-0.000".
    text = localizeDecimalPoint(stripNegativeZeroSign(text));
    if (const std::optional<QString> units = unitsText(unit, report))
        text += *units;
    return text;
}

std::optional<QString> CLVDimension::dimFractionStringForValue(double value, const CLVScale &scale,
                                                               const CLVReportInfo &report, bool appendUnits) const
{
    return fractionText(value, scale.units().units(), report, appendUnits);
}

// Writes a whole number and a fraction in lowest terms, rounded to the nearest 1/2^p. There is no
// result for a value that is not finite or is too large to count; dimStringForValue turns that
// into the unknown text.
std::optional<QString> CLVDimension::fractionText(double value, int unit, const CLVReportInfo &report,
                                                  bool appendUnits) const
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude > kLargestCountedValue)
        return std::nullopt;
    // Stored precisions above the finest fraction the menus offer write sixty-fourths.
    const std::int64_t exponent = std::clamp<std::int64_t>(precision_, 0, kDimensionFinestFractionExponent);
    Index denominator = Index(1) << exponent;
    const double whole = std::floor(magnitude);
    const auto wholeCount = static_cast<long long>(whole);
    // Adding half a step before the cast truncates makes this round to the nearest step. With
    // exponent 4, 2.3 gives (1/32 + 0.3) * 16 = 5.3, so 5, written "2 5/16"; 2.375 gives 6, which
    // is then halved to 3/8.
    Index numerator = static_cast<Index>((1.0 / (2.0 * double(denominator)) + (magnitude - whole)) * double(denominator));
    reduceFractionByHalving(numerator, denominator);
    QString text;
    // A numerator equal to the denominator means that the fraction rounded up to a whole: 2.99 in
    // sixteenths gives 16/16 and is written "3". Exponent 0 has a denominator of 1, so the number
    // is rounded to a whole and ends up here.
    if (numerator == denominator || numerator <= 0) {
        const long long shown = numerator == denominator ? wholeCount + 1 : wholeCount;
        text = value < 0 ? QStringLiteral("-%1").arg(shown) : QString::number(shown);
    } else if (value >= 0) {
        text = wholeCount == 0 ? QStringLiteral(" %1/%2").arg(numerator).arg(denominator)
                               : QStringLiteral("%1 %2/%3").arg(wholeCount).arg(numerator).arg(denominator);
    } else {
        text = QStringLiteral("-%1 %2/%3").arg(wholeCount).arg(numerator).arg(denominator);
    }
    if (appendUnits) {
        if (const std::optional<QString> units = unitsText(unit, report))
            text += *units;
    }
    if (magnitude < 1 && !leadingZero_)
        text = stripZeroBeforeFraction(text);
    return text;
}

QString CLVDimension::dimFeetInchesStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const
{
    const int unit = scale.units().units();
    double magnitude = std::fabs(value);
    // The limit is tested before the conversion to inches. Even 1e15 feet make 1.2e16 inches, well
    // within 64 bits.
    if (!std::isfinite(value) || magnitude > kLargestCountedValue)
        return decimalText(value, unit, report);
    std::int64_t precision = precision_;
    if (magnitude > 1) {
        // Limits the whole digits and decimals together to what a double can carry: 1234.5 has
        // digits 3 and so gets at most 8 decimals. The cap of 11 on digits keeps 11 - digits from
        // going negative, which would count as an unknown precision and bring back two decimals.
        const auto digits = std::min<std::int64_t>(std::int64_t(std::floor(std::log10(magnitude))), 11);
        precision = std::min<std::int64_t>(precision, 11 - digits);
    }
    const bool known = precision >= 0 && precision <= kMostFormatDecimals;
    const int decimals = known ? int(precision) : kFallbackDecimals;
    double halfStep = known ? kFeetInchHalfSteps[std::size_t(precision)] : kFallbackHalfStep;
    const double perUnit = inchesPerUnit(unit);
    magnitude *= perUnit;
    if (perUnit != 0)
        halfStep /= perUnit;
    // The half step carries inches that would print as 12 into the next foot. In a drawing in
    // inches at precision 2, 23.997 passes 24 with it, so feet is 2 and inches is -0.003, printed
    // as zero. A plain floor would give 1 foot and 12.00 inches.
    const auto feet = static_cast<long long>(std::floor((magnitude + halfStep) / 12));
    const double inches = magnitude - 12.0 * double(feet);
    // The inches may sit a hair below zero where they rounded up into the next foot.
    const QString inchText = stripNegativeZeroSign(fixedText(inches, decimals));
    // Decides whether the inches earn a text of their own. At a precision above 1 the styles below
    // write them even when this is false, as in 2' 0".
    const bool inchesShown = inches > halfStep;
    QString text;
    switch (units_) {
    case kDimensionUnitsNothing:
    case kDimensionUnitsPunctuation:
        if (feet <= 0)
            text = inchText + inchMark();
        else if (inchesShown)
            text = QStringLiteral("%1' %2").arg(feet).arg(inchText) + inchMark();
        else if (precision > 1)
            text = QStringLiteral("%1' 0").arg(feet) + inchMark();
        else
            text = QStringLiteral("%1'").arg(feet);
        break;
    case kDimensionUnitsFullUnits:
        // At precision 2 exactly two feet read "2 feet, 0.00 inches"; at precision 1 or 0 they
        // read "2 feet".
        if (precision > 1 || inchesShown) {
            if (feet >= 2)
                text = QStringLiteral("%1 feet, %2 inches").arg(feet).arg(inchText);
            else if (feet == 1)
                text = QStringLiteral("%1 foot, %2 inches").arg(feet).arg(inchText);
            else
                text = QStringLiteral("%1 inches").arg(inchText);
        } else if (feet >= 2) {
            text = QStringLiteral("%1 feet").arg(feet);
        } else if (feet == 1) {
            text = QStringLiteral("%1 foot").arg(feet);
        } else {
            text = QStringLiteral("0 feet 0 inches");
        }
        break;
    case kDimensionUnitsAbbreviate:
        if (precision > 1 || inchesShown)
            text = feet > 0 ? QStringLiteral("%1 ft %2 in").arg(feet).arg(inchText) : QStringLiteral("%1 in").arg(inchText);
        else
            text = feet > 0 ? QStringLiteral("%1 ft").arg(feet) : QStringLiteral("0 ft 0 in");
        break;
    default: text = QStringLiteral("0 ft 0 in"); break;
    }
    return withSign(value, text);
}

QString CLVDimension::dimFeetInchesFractionStringForValue(double value, const CLVScale &scale,
                                                          const CLVReportInfo &report) const
{
    const int unit = scale.units().units();
    // Here the limit is tested on inches, after the conversion, since the whole split below works
    // on that number.
    const double magnitude = std::fabs(value) * inchesPerUnit(unit);
    if (!std::isfinite(value) || magnitude > kLargestCountedValue)
        return decimalText(value, unit, report);
    const std::int64_t exponent = std::clamp<std::int64_t>(precision_, 0, kDimensionFinestFractionExponent);
    const double finest = std::ldexp(1.0, -int(exponent));
    auto feet = static_cast<long long>(std::floor(magnitude / 12));
    double inches = magnitude - 12.0 * double(feet);
    // Carries inches that would round up to 12 into the next foot. With sixteenths, 35.99 inches
    // split into 2 feet and 11.99; the missing 0.01 is below 0.03125, so this becomes 3 feet and
    // -0.01. Without the step the text would read 2 feet 12 inches.
    if (12 - inches < 0.5 * finest) {
        inches -= 12;
        feet += 1;
    }
    std::optional<QString> fraction;
    // No fraction text means that there are no inches to write, which the styles below test for.
    // The absolute value matters because inches may be slightly negative after a carry; that
    // remainder is dropped here. The units are left off because each style places its own.
    if (std::fabs(inches) > 0.5 * finest)
        fraction = fractionText(inches, unit, report, false);
    // What a length that rounds to nothing reads as in the styles with words, given in the scale's
    // own unit.
    QString zero;
    switch (unit) {
    case kUnitsFeet: zero = QStringLiteral("0 ft"); break;
    case kUnitsInches: zero = QStringLiteral("0 in"); break;
    case kUnitsYards: zero = QStringLiteral("0 yd"); break;
    case kUnitsMiles: zero = QStringLiteral("0 mi"); break;
    default: zero = QStringLiteral("0"); break;
    }
    // Looks at the rounded text rather than the number: 0.99 inches in sixteenths is written "1"
    // and takes the singular, although inches is not equal to 1.
    const bool oneInch = fraction && *fraction == QLatin1String("1");
    QString text;
    switch (units_) {
    case kDimensionUnitsNothing:
    case kDimensionUnitsPunctuation:
        text = fraction ? QStringLiteral("%1' %2").arg(feet).arg(*fraction) + inchMark() : QStringLiteral("%1'").arg(feet);
        break;
    case kDimensionUnitsAbbreviate:
        if (fraction)
            text = feet > 0 ? QStringLiteral("%1 ft %2 in").arg(feet).arg(*fraction) : QStringLiteral("%1 in").arg(*fraction);
        else
            text = feet > 0 ? QStringLiteral("%1 ft").arg(feet) : zero;
        break;
    case kDimensionUnitsFullUnits:
        if (inches > 1) {
            if (feet >= 2)
                text = fraction ? QStringLiteral("%1 feet, %2 inches").arg(feet).arg(*fraction) : QStringLiteral("%1 feet").arg(feet);
            else if (feet == 1)
                text = fraction ? QStringLiteral("%1 foot, %2 inches").arg(feet).arg(*fraction) : QStringLiteral("%1 foot").arg(feet);
            else if (fraction)
                text = oneInch ? QStringLiteral("1 inch") : QStringLiteral("%1 inches").arg(*fraction);
            else
                text = QStringLiteral("0 feet");
        } else if (inches == 1) {
            if (feet >= 2)
                text = QStringLiteral("%1 feet, 1 inch").arg(feet);
            else if (feet == 1)
                text = QStringLiteral("%1 foot, 1 inch").arg(feet);
            else
                text = QStringLiteral("1 inch");
        } else if (feet >= 2) {
            // Inches are below one here, or slightly negative after a carry. 24.99 inches in
            // sixteenths leave 0.99, whose text is "1", so the result is "2 feet 1 inch"; 35.99
            // has no fraction left and gives "3 feet".
            text = !fraction ? QStringLiteral("%1 feet").arg(feet)
                   : oneInch ? QStringLiteral("%1 feet 1 inch").arg(feet)
                             : QStringLiteral("%1 feet %2 inches").arg(feet).arg(*fraction);
        } else if (feet == 1) {
            text = !fraction ? QStringLiteral("%1 foot").arg(feet)
                   : oneInch ? QStringLiteral("1 foot 1 inch")
                             : QStringLiteral("%1 foot, %2 inches").arg(feet).arg(*fraction);
        } else {
            text = !fraction ? zero : oneInch ? QStringLiteral("1 inch") : QStringLiteral("%1 inches").arg(*fraction);
        }
        break;
    default: text = zero; break;
    }
    return withSign(value, text);
}

QString CLVDimension::dimYardsFeetStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const
{
    const int unit = scale.units().units();
    const double magnitude = std::fabs(value) * feetPerUnit(unit);
    if (!std::isfinite(value) || magnitude > kLargestCountedValue)
        return decimalText(value, unit, report);
    // Splits the length in feet: 7.5 feet give 2 yards and 1.5 feet, which at precision 3 with
    // punctuation reads 2 yd 1.500'.
    const auto yards = static_cast<long long>(std::floor(magnitude / 3));
    const double feet = magnitude - 3.0 * double(yards);
    const QString feetText = fixedText(feet, effectiveDecimals(precision_));
    QString text;
    switch (units_) {
    case kDimensionUnitsNothing:
    case kDimensionUnitsPunctuation: text = QStringLiteral("%1 yd %2'").arg(yards).arg(feetText); break;
    // The remainder comes from a subtraction and may miss 1 by a hair. The tolerance of 0.0005
    // lets a remainder such as 0.9999 still read as "1 foot".
    case kDimensionUnitsFullUnits:
        if (feet > 1)
            text = yards >= 2   ? QStringLiteral("%1 yards, %2 feet").arg(yards).arg(feetText)
                   : yards == 1 ? QStringLiteral("%1 yard, %2 feet").arg(yards).arg(feetText)
                                : QStringLiteral("%1 feet").arg(feetText);
        else if (std::fabs(feet - 1) <= 0.0005)
            text = yards >= 2   ? QStringLiteral("%1 yards, 1 foot").arg(yards)
                   : yards == 1 ? QStringLiteral("%1 yard, 1 foot").arg(yards)
                                : QStringLiteral("1 foot");
        else
            text = yards >= 2   ? QStringLiteral("%1 yards").arg(yards)
                   : yards == 1 ? QStringLiteral("%1 yard").arg(yards)
                                : QStringLiteral("0 yards 0 feet");
        break;
    case kDimensionUnitsAbbreviate:
        if (feet >= 1)
            text = yards > 0 ? QStringLiteral("%1 yd %2 ft").arg(yards).arg(feetText) : QStringLiteral("%1 ft").arg(feetText);
        else
            text = yards > 0 ? QStringLiteral("%1 yd").arg(yards) : QStringLiteral("0 yd 0 ft");
        break;
    default: text = QStringLiteral("0 yd 0 ft"); break;
    }
    return withSign(value, text);
}

// Writes the value twice, the second time in parentheses: an angle in the other angle unit,
// anything else in the scale's alternate unit. Both halves share the same precision and units
// naming.
QString CLVDimension::dimAlternateStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const
{
    const int unit = scale.units().units();
    const QString first = decimalText(value, unit, report);
    QString second;
    const std::int32_t kind = report.dimensionReport();
    if (kind == kReportDegrees || kind == kReportRadians) {
        // The report is copied with its kind switched because unitsText words an angle by the
        // report's kind. At precision 3 without units, 180 degrees give "180.000 (3.142)".
        CLVReportInfo other = report;
        const bool degrees = kind == kReportDegrees;
        other.setDimensionReport(degrees ? kReportRadians : kReportDegrees);
        second = decimalText(degrees ? radiansFromDegrees(value) : degreesFromRadians(value), unit, other);
    } else {
        const std::optional<CLVUnits> alternate = scale.units().alternateUnits();
        // Without an alternate unit the second half repeats the scale's own unit.
        const CLVUnits to = alternate ? *alternate : scale.units();
        double converted = 0;
        if (kind == kReportArea) {
            // The conversion is one of lengths, so an area goes through the side of its square:
            // 144 square inches have a side of 12 inches, that is 1 foot, and give 1 square foot.
            // Converting 144 directly would give 12.
            const double side = scale.units().convertDoubleToUnits(std::sqrt(std::fabs(value)), to);
            converted = side * side;
        } else {
            converted = scale.units().convertDoubleToUnits(value, to);
        }
        second = decimalText(converted, to.units(), report);
    }
    return first + QStringLiteral(" (") + second + QLatin1Char(')');
}

std::optional<QString> CLVDimension::dimDegMinSecStringForValue(double value, const CLVScale &scale,
                                                                const CLVReportInfo &report) const
{
    // Minutes and seconds make sense only for degrees; every other kind, radians included, is
    // written as a decimal.
    if (report.dimensionReport() != kReportDegrees)
        return dimDecimalStringForValue(value, scale, report);
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude > kLargestCountedValue)
        return std::nullopt;
    const double wholeDegrees = std::floor(magnitude);
    // Each remainder is scaled by 60 in turn: 30.2625 degrees leave 0.2625, that is 15.75 minutes,
    // and the 0.75 left over makes 45 seconds. Only the seconds carry decimals.
    const double minutesValue = (magnitude - wholeDegrees) * 60;
    const auto degrees = static_cast<long long>(wholeDegrees);
    const auto minutes = static_cast<long long>(std::floor(minutesValue));
    const double seconds = (minutesValue - double(minutes)) * 60;
    const QString secondsText = localizeDecimalPoint(fixedText(seconds, effectiveDecimals(precision_)));
    // Taken from the value and not from the whole degrees, which are 0 for -0.5 and would lose the
    // sign.
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    switch (units_) {
    case kDimensionUnitsPunctuation:
        return sign + QStringLiteral("%1\u00B0 %2' ").arg(degrees).arg(minutes) + secondsText + inchMark();
    case kDimensionUnitsAbbreviate: {
        const QString head = degrees > 0 ? QStringLiteral("%1 %2 %3 %4 ").arg(degrees).arg(word("deg")).arg(minutes).arg(word("min"))
                                         : QStringLiteral("%1 %2 ").arg(minutes).arg(word("min"));
        return sign + head + secondsText + QLatin1Char(' ') + word("sec");
    }
    case kDimensionUnitsFullUnits: {
        const QString head = degrees >= 1
                                 ? QStringLiteral("%1 %2 %3 %4 ").arg(degrees).arg(word("degrees")).arg(minutes).arg(word("minutes"))
                                 : QStringLiteral("%1 %2 ").arg(minutes).arg(word("minutes"));
        return sign + head + secondsText + QLatin1Char(' ') + word("seconds");
    }
    case kDimensionUnitsNothing: return sign + QStringLiteral("%1 %2 ").arg(degrees).arg(minutes) + secondsText;
    default: return std::nullopt;
    }
}

// The number and the unit wording have to switch together, so toUnit goes to decimalText as well:
// 2 feet written in inches give 24 with the wording for inches.
QString CLVDimension::convertedDecimalText(double value, int fromUnit, int toUnit, const CLVReportInfo &report) const
{
    const double converted = CLVUnits::unitsFromIndex(fromUnit).convertDoubleToUnits(value, CLVUnits::unitsFromIndex(toUnit));
    return decimalText(converted, toUnit, report);
}

QString CLVDimension::dimStringForValue(double value, const CLVScale &scale, const CLVReportInfo &report) const
{
    const int unit = scale.units().units();
    // Stays empty for an unknown form, or when a writer has no result, such as a fraction of a
    // value that is not finite. Both cases end in the unknown text at the bottom.
    std::optional<QString> text;
    switch (form_) {
    case kDimensionFormFeetInches:
    case kDimensionFormFractionFeetInches:
        // Feet and inches are written only in a drawing measured in one of the two; other units,
        // yards and miles among them, get decimals.
        if (!isEnglishFeetInchesUnit(unit))
            text = decimalText(value, unit, report);
        else if (form_ == kDimensionFormFeetInches)
            text = dimFeetInchesStringForValue(value, scale, report);
        else
            text = dimFeetInchesFractionStringForValue(value, scale, report);
        break;
    case kDimensionFormNothing: text = QStringLiteral(" "); break;
    case kDimensionFormDecimal: text = decimalText(value, unit, report); break;
    case kDimensionFormFractions: text = fractionText(value, unit, report, true); break;
    case kDimensionFormYardsFeet: text = dimYardsFeetStringForValue(value, scale, report); break;
    case kDimensionFormAlternate: text = dimAlternateStringForValue(value, scale, report); break;
    case kDimensionFormDegMinSec: text = dimDegMinSecStringForValue(value, scale, report); break;
    case kDimensionFormInches: text = convertedDecimalText(value, unit, kUnitsInches, report); break;
    case kDimensionFormFractionInches: {
        const double inches = scale.units().convertDoubleToUnits(value, CLVUnits::inches());
        text = fractionText(inches, kUnitsInches, report, true);
        break;
    }
    case kDimensionFormCm: text = convertedDecimalText(value, unit, kUnitsCentimeters, report); break;
    default: break;
    }
    return text ? *text : unknownText();
}

// The report's value is in native lengths, or is an angle or a slope. It is brought to the unit
// the writers expect before dimStringForValue sees it, so the writers themselves need no layer.
std::optional<QString> CLVDimension::stringForReportInfo(const CLVReportInfo &report, const CLVLayer &layer) const
{
    double value = report.value();
    const std::int32_t kind = report.dimensionReport();
    if (kind == kReportArea) {
        if (areaForm_ == kDimensionAreaFormNatural) {
            // The layer converts lengths only, so an area is taken as the side of a square,
            // converted, and squared again. Scaling the area directly would apply the factor once
            // instead of twice. The absolute value keeps the root defined for a negative area, and
            // the result is never negative.
            const double side = layer.docLengthFromNativeLength(std::sqrt(std::fabs(value)));
            value = side * side;
        } else if (areaForm_ >= 1 && areaForm_ <= kDimensionAreaFormLast) {
            const AreaConversion &conversion = kAreaConversions[std::size_t(areaForm_ - 1)];
            // This path skips the drawing's own unit: the side is multiplied by the layer's scale
            // and goes from native units straight to the unit of the area form. The divisor comes
            // last, on the square.
            const double side = CLVUnits::nativeUnits().convertDoubleToUnits(
                std::sqrt(std::fabs(value)) * layer.clvScale().scaleScale(), CLVUnits::unitsFromIndex(conversion.unit));
            value = side * side / conversion.divisor;
        } else {
            value = 0;
        }
    } else if (kind != kReportDegrees && kind != kReportRadians && kind != kReportSlope) {
        // A coordinate must first be shifted to the layer's origin and only then scaled as a
        // length. Reports without an axis are plain lengths and skip the shift. Angles and slopes
        // never get here, since a drawing scale does not change them.
        if (report.reportAxis() == kReportAxisY)
            value = layer.yNativePositionFromYScreenPosition(value);
        else if (report.reportAxis() == kReportAxisX)
            value = layer.xNativePositionFromXScreenPosition(value);
        value = layer.docLengthFromNativeLength(value);
    }
    QString text = dimStringForValue(value, layer.clvScale(), report);
    return report.prefix() + text + report.suffix();
}

QString CLVDimension::dimensionForReportInfos(const std::vector<CLVReportInfo> &reports, const CLVLayer &layer) const
{
    // Has to come before the loop: dimStringForValue writes a single space for this form, so the
    // joined text would not be empty.
    if (form_ == kDimensionFormNothing)
        return QString();
    QString text;
    for (const CLVReportInfo &report : reports) {
        const std::optional<QString> one = stringForReportInfo(report, layer);
        if (!one)
            continue;
        // The space goes in only between texts, so the first one starts the line without a blank
        // in front.
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += *one;
    }
    // An empty list of reports ends here as well and gets the localised "NA".
    return text.isEmpty() ? word("NA") : text;
}

} // namespace velloran
