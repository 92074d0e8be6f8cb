// The formatter's names: units namings, forms, area forms and precisions, their pop-up lists, and
// which items of those pop-ups a kind of value or unit can choose.
#include "model/dimensions/CLVDimension.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/DimensionPrecision.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace velloran {

namespace {

// Position in each of these tables is the stored code (for units, the offset from
// kDimensionUnitsNothing), so inserting or reordering entries changes what existing codes mean.
// The pop-up lists further down have their own order.
constexpr std::array<const char *, 4> kUnitsNames{"Nothing", "Full Units", "Abbreviate", "Punctuation"};
constexpr std::array<const char *, 11> kFormNames{"Nothing",        "Decimal",       "Fractions", "Feet-Inches",
                                                  "Fraction ft-in", "Yards-Feet",    "-(alternate)", "Deg-Min-Sec",
                                                  "Inches",         "fraction Inches", "cm"};
constexpr std::array<const char *, 17> kAreaFormNames{
    "Natural",      "Square Inches", "Square Feet", "Square Yards", "Square Miles", "Square Centimeters",
    "Square Meters", "Square Kilometers", "Are", "Square Rods", "Acres", "Hectacres", "tsubo", "bu", "se", "tan", "cho"};
// The six names belong to codes counted up from kFirstFractionCode, so 15 is 1/2 and 20 is 1/64.
// kDimensionPrecisionCodeLast must not go past the end of this table, because
// dimensionPrecisionName indexes it with no other check.
constexpr std::array<const char *, 6> kFractionPrecisionNames{"1/2", "1/4", "1/8", "1/16", "1/32", "1/64"};
constexpr std::int64_t kFirstFractionCode = 15;
constexpr std::int64_t kLastMenuDecimals = 12;

template <std::size_t N>
QString nameAt(const std::array<const char *, N> &names, std::int64_t index, bool localize)
{
    // The index is tested while still signed and 64 bits wide, so a negative code is caught before
    // the cast to size_t could turn it into a huge one. Out of range gives a null string.
    if (index < 0 || index >= std::int64_t(N))
        return {};
    const QString name = QString::fromLatin1(names[std::size_t(index)]);
    return localize ? clvLocalizedString(name) : name;
}

template <std::size_t N>
std::optional<std::int64_t> indexOfName(const std::array<const char *, N> &names, const QString &name, bool localize)
{
    // Compares against names made by nameAt with the same localize flag, so a title must be looked
    // up in the form it was shown in. If two keys translate alike, the lower code wins.
    for (std::size_t index = 0; index < N; ++index) {
        if (nameAt(names, std::int64_t(index), localize) == name)
            return std::int64_t(index);
    }
    return std::nullopt;
}

QStringList localizedList(std::initializer_list<const char *> keys)
{
    QStringList list;
    for (const char *key : keys)
        list.append(clvLocalizedString(QString::fromLatin1(key)));
    return list;
}

// Turns on exactly the items whose titles are the localised names of the codes.
void enableItemsNamed(std::vector<DimensionPopupItem> &items, const QStringList &enabledTitles)
{
    // Each item is assigned, not just the matching ones, so the state left by an earlier unit or
    // value kind is cleared. Matching is by title, which works only for items titled in the same
    // language as enabledTitles.
    for (DimensionPopupItem &item : items)
        item.enabled = enabledTitles.contains(item.title);
}

QStringList formTitles(std::initializer_list<std::int32_t> forms)
{
    QStringList titles;
    for (std::int32_t form : forms)
        titles.append(CLVDimension::dimensionFormName(form, true));
    return titles;
}

QStringList unitsTitles(std::initializer_list<std::int32_t> namings)
{
    QStringList titles;
    for (std::int32_t naming : namings)
        titles.append(CLVDimension::dimensionUnitsName(naming, true));
    return titles;
}

} // namespace

QString CLVDimension::dimensionUnitsName(std::int32_t units, bool localize)
{
    // Widening before the subtraction keeps extreme unit codes from overflowing; they simply fall
    // outside the table.
    return nameAt(kUnitsNames, std::int64_t(units) - kDimensionUnitsNothing, localize);
}

std::int32_t CLVDimension::dimensionUnitsFromString(const QString &name, bool localize)
{
    const std::optional<std::int64_t> index = indexOfName(kUnitsNames, name, localize);
    // Adds back the offset dimensionUnitsName subtracts. An unknown name reads as
    // kDimensionUnitsNothing.
    return index ? std::int32_t(*index) + kDimensionUnitsNothing : kDimensionUnitsNothing;
}

QString CLVDimension::dimensionFormName(std::int32_t form, bool localize)
{
    return nameAt(kFormNames, form, localize);
}

std::int32_t CLVDimension::dimensionFormFromString(const QString &name, bool localize)
{
    // A name that matches no form, an empty one included, reads as decimal rather than as
    // "Nothing".
    return std::int32_t(indexOfName(kFormNames, name, localize).value_or(kDimensionFormDecimal));
}

QString CLVDimension::dimensionAreaFormName(std::int32_t form, bool localize)
{
    return nameAt(kAreaFormNames, form, localize);
}

std::int32_t CLVDimension::dimensionAreaFormFromString(const QString &name, bool localize)
{
    return std::int32_t(indexOfName(kAreaFormNames, name, localize).value_or(kDimensionAreaFormNatural));
}

const QStringList &CLVDimension::dimensionUnitsNameStrings()
{
    // Menu order, not code order: "Abbreviate" is row 1 here but index 2 in kUnitsNames, so a
    // chosen row has to go back through its title, not its number. The list is built on the first
    // call and keeps the language of that moment.
    static const QStringList names = localizedList({"Nothing", "Abbreviate", "Punctuation", "Full Units"});
    return names;
}

const QStringList &CLVDimension::dimensionFormNameStrings()
{
    // Here too rows are not codes: "Decimal" is row 0 but form 1. A form added to kFormNames must
    // be added here as well to be offered.
    static const QStringList names =
        localizedList({"Decimal", "-(alternate)", "Fractions", "Feet-Inches", "Inches", "cm", "Fraction ft-in",
                       "fraction Inches", "Yards-Feet", "Deg-Min-Sec", "Nothing"});
    return names;
}

const QStringList &CLVDimension::dimensionAreaFormNameStrings()
{
    // Unlike the two lists above, this one follows the codes, so row and area form agree.
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t form = 0; form <= kDimensionAreaFormLast; ++form)
            list.append(dimensionAreaFormName(form, true));
        return list;
    }();
    return names;
}

const QStringList &CLVDimension::decimalDimensionPrecisionNameStrings()
{
    // Takes the first 13 names, for 0 to 12 decimals. Higher precisions still have names through
    // dimensionPrecisionName but are not offered in this list.
    static const QStringList names = decimalArchivePrecisionNameStrings().mid(0, kLastMenuDecimals + 1);
    return names;
}

const QStringList &CLVDimension::fractionDimensionPrecisionNameStrings()
{
    static const QStringList names = [] {
        // Code 0 comes first, then the fractions, so row 1 is code 15 and rows do not equal codes.
        QStringList list{dimensionPrecisionName(0)};
        for (std::int64_t code = kFirstFractionCode; code <= kDimensionPrecisionCodeLast; ++code)
            list.append(dimensionPrecisionName(code));
        return list;
    }();
    return names;
}

QString CLVDimension::dimensionPrecisionName(std::int64_t code)
{
    // Low codes are the number of decimals itself; codes from 15 are fractions, so 18 takes entry
    // 3, "1/16". A code in neither range gives a null string.
    if (code >= 0 && code <= kDimensionMaximumDecimalPrecision)
        return decimalArchivePrecisionNameStrings().at(qsizetype(code));
    if (code >= kFirstFractionCode && code <= kDimensionPrecisionCodeLast)
        return QString::fromLatin1(kFractionPrecisionNames[std::size_t(code - kFirstFractionCode)]);
    return {};
}

std::int64_t CLVDimension::dimensionPrecisionFromString(const QString &title)
{
    // Runs dimensionPrecisionName backwards by trying the codes in rising order, so both functions
    // stay in step without a second table. An unknown title reads as code 0.
    for (std::int64_t code = 0; code <= kDimensionPrecisionCodeLast; ++code) {
        if (dimensionPrecisionName(code) == title)
            return code;
    }
    return 0;
}

bool CLVDimension::isFractionForm(std::int32_t form)
{
    // Decides whether a precision counts as a power of two or as decimals in the two conversions
    // below. Feet-Inches is not among these forms, so its precision is in decimals.
    return form == kDimensionFormFractions || form == kDimensionFormFractionFeetInches ||
           form == kDimensionFormFractionInches;
}

// Turns a formatter's precision into a pop-up code. For fraction forms the precision is the
// exponent of the denominator: 3 means eighths and gives 15 - 1 + 3 = 17, named "1/8". From 6 up
// it stays at the last code. An unknown form gives 2 whatever the precision.
std::int64_t CLVDimension::dimensionPrecision(std::int64_t precision, std::int32_t form)
{
    if (form < kDimensionFormNothing || form > kDimensionFormCm)
        return 2;
    if (isFractionForm(form)) {
        if (precision <= 0)
            return 0;
        return precision <= 5 ? kFirstFractionCode - 1 + precision : kDimensionPrecisionCodeLast;
    }
    return std::clamp<std::int64_t>(precision, 0, kDimensionMaximumDecimalPrecision);
}

// The way back from code to precision: for a fraction form 17 gives 17 - 15 + 1 = 3. Any nonzero
// code outside the fraction range, such as a decimal code of 4, gives the finest exponent, as the
// last code does.
std::int64_t CLVDimension::dimensionPrecisionInt(std::int64_t code, std::int32_t form)
{
    if (form < kDimensionFormNothing || form > kDimensionFormCm)
        return 2;
    if (isFractionForm(form)) {
        if (code == 0)
            return 0;
        return code >= kFirstFractionCode && code < kDimensionPrecisionCodeLast ? code - kFirstFractionCode + 1
                                                                                 : kDimensionFinestFractionExponent;
    }
    return std::clamp<std::int64_t>(code, 0, kDimensionMaximumDecimalPrecision);
}

void CLVDimension::enableAnglesDimensionUnitsPopup(std::vector<DimensionPopupItem> &items)
{
    // Angles can use the same four namings as English units, so a change to that list reaches
    // angles too.
    enableEnglishDimensionUnitsPopup(items);
}

void CLVDimension::enableEnglishDimensionUnitsPopup(std::vector<DimensionPopupItem> &items)
{
    enableItemsNamed(items, unitsTitles({kDimensionUnitsNothing, kDimensionUnitsFullUnits, kDimensionUnitsAbbreviate,
                                         kDimensionUnitsPunctuation}));
}

void CLVDimension::enableMetricDimensionUnitsPopup(std::vector<DimensionPopupItem> &items)
{
    // Metric units have no marks of their own.
    enableItemsNamed(items, unitsTitles({kDimensionUnitsNothing, kDimensionUnitsFullUnits, kDimensionUnitsAbbreviate}));
}

void CLVDimension::enableDimensionUnitsPopup(std::vector<DimensionPopupItem> &items, const CLVUnits &units)
{
    // Goes by metricUnits(), whereas enableDimensionFormPopup lists the units one by one; a new
    // unit has to be considered in both places.
    if (units.metricUnits())
        enableMetricDimensionUnitsPopup(items);
    else
        enableEnglishDimensionUnitsPopup(items);
}

void CLVDimension::enableAnglesDimensionFormPopup(std::vector<DimensionPopupItem> &items)
{
    // Deg-Min-Sec is turned on only here. "Nothing" is in none of the three form lists, so each of
    // them leaves it off.
    enableItemsNamed(items, formTitles({kDimensionFormDecimal, kDimensionFormFractions, kDimensionFormDegMinSec,
                                        kDimensionFormAlternate}));
}

void CLVDimension::enableEnglishDimensionFormPopup(std::vector<DimensionPopupItem> &items)
{
    enableItemsNamed(items, formTitles({kDimensionFormDecimal, kDimensionFormFractions, kDimensionFormFeetInches,
                                        kDimensionFormFractionFeetInches, kDimensionFormYardsFeet,
                                        kDimensionFormAlternate, kDimensionFormInches, kDimensionFormFractionInches,
                                        kDimensionFormCm}));
}

void CLVDimension::enableMetricDimensionFormPopup(std::vector<DimensionPopupItem> &items)
{
    // Yards, feet and inches forms are left out, while centimetres are offered for English units
    // as well.
    enableItemsNamed(items, formTitles({kDimensionFormDecimal, kDimensionFormFractions, kDimensionFormAlternate,
                                        kDimensionFormCm}));
}

void CLVDimension::enableDimensionFormPopup(std::vector<DimensionPopupItem> &items, const CLVUnits &units)
{
    switch (units.units()) {
    case kUnitsFeet:
    case kUnitsInches:
    case kUnitsYards:
    case kUnitsRods:
    case kUnitsMiles: enableEnglishDimensionFormPopup(items); break;
    // Units not named above, whatever they are, get the metric forms, so a new English unit needs
    // its own case.
    default: enableMetricDimensionFormPopup(items); break;
    }
}

} // namespace velloran
