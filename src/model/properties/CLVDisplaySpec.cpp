/*
 * Converts one display spec to and from the dictionary form in which settings are stored, and
 * adjusts its number form when the units change. Enumerated settings travel as names and the
 * precision as number text. Loading overlays the current fields, so a partial dictionary changes
 * just what it holds.
 */
#include "model/properties/CLVDisplaySpec.h"

#include "foundation/CLVAngleFormat.h"
#include "foundation/CLVUnits.h"
#include "model/archive/CLVParagraph.h"

#include <algorithm>

namespace velloran {

namespace {

QString storedName(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(QString::fromLatin1(key));
    // A value of the wrong type names nothing, like an unknown name.
    return value.isString() ? value.toString() : QString();
}

} // namespace

void CLVDisplaySpec::makeConsistentWithUnits(const CLVUnits &units)
{
    // The change is one-way: going back to feet later does not restore a fraction form. The
    // precision keeps its number, so a fraction exponent of 4 then counts as four decimals.
    if (units.units() == kUnitsFeet || units.units() == kUnitsInches)
        return;
    if (form_ == kDimensionFormFractionFeetInches || form_ == kDimensionFormYardsFeet ||
        form_ == kDimensionFormFractionInches)
        form_ = kDimensionFormDecimal;
}

PlistDictionary CLVDisplaySpec::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // Loading passes the same false flag to the matching FromString call; keep the two in step.
    dictionary.insert(QString::fromLatin1(kUnitsDisplaySpecKey), PlistValue::string(CLVDimension::dimensionUnitsName(units_, false)));
    dictionary.insert(QString::fromLatin1(kFormDisplaySpecKey), PlistValue::string(CLVDimension::dimensionFormName(form_, false)));
    dictionary.insert(QString::fromLatin1(kPrecisionDisplaySpecKey), PlistValue::string(QString::number(precision_)));
    dictionary.insert(QString::fromLatin1(kTextAlignDisplaySpecKey),
                      PlistValue::string(CLVParagraph::textAlignmentName(textAlign_, false)));
    return dictionary;
}

void CLVDisplaySpec::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (dictionary.contains(QString::fromLatin1(kUnitsDisplaySpecKey)))
        units_ = CLVDimension::dimensionUnitsFromString(storedName(dictionary, kUnitsDisplaySpecKey), false);
    if (dictionary.contains(QString::fromLatin1(kPrecisionDisplaySpecKey))) {
        const std::optional<std::int64_t> precision =
            storedFormatInteger(dictionary, QString::fromLatin1(kPrecisionDisplaySpecKey));
        // A present key whose value gives no integer sets 0 instead of keeping the old precision;
        // 25 becomes 20 and -3 becomes 0.
        precision_ = std::clamp<std::int64_t>(precision.value_or(0), 0, kDimensionPrecisionCodeLast);
    }
    if (dictionary.contains(QString::fromLatin1(kFormDisplaySpecKey)))
        form_ = CLVDimension::dimensionFormFromString(storedName(dictionary, kFormDisplaySpecKey), false);
    // This test has to stay below the units, precision and form, which are still taken from such a
    // dictionary.
    if (dictionary.contains(QString::fromLatin1(kExampleValueDisplaySpecKey)))
        return;
    if (dictionary.contains(QString::fromLatin1(kTextAlignDisplaySpecKey)))
        textAlign_ = CLVParagraph::textAlignmentFromString(storedName(dictionary, kTextAlignDisplaySpecKey), false);
}

} // namespace velloran
