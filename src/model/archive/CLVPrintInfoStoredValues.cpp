/*
 * Turns the scalars of a settings dictionary into property list strings and back. The writers
 * produce text only, while the integer reader also takes native integers, reals and Booleans. An
 * absent key comes back as an empty optional, so a caller can tell it from a stored 0 or NO.
 */
#include "model/archive/CLVPrintInfoStoredValues_p.h"

#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"

#include <cmath>
#include <limits>

namespace velloran {

namespace {

std::int64_t truncatedInteger(double value)
{
    // NaN and both infinities give 0 and are not saturated: 1e300 becomes the largest integer, but
    // infinity becomes 0. In-range values lose their fraction towards zero, so -2.7 gives -2.
    if (!std::isfinite(value))
        return 0;
    constexpr double kMax = 9.2e18; // inside the 64-bit range, so the conversion is defined
    if (value >= kMax)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kMax)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

PlistValue storedNumber(double value)
{
    return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value));
}

PlistValue storedNumber(double value, const ArchiveWriting &writing)
{
    return PlistValue::string(compactNumberString(writing.digits, value));
}

PlistValue storedInteger(std::int64_t value)
{
    return PlistValue::string(QString::number(value));
}

PlistValue storedFlag(bool flag)
{
    return PlistValue::string(QString::fromLatin1(flag ? kStoredYes : kStoredNo));
}

std::optional<double> storedNumberValue(const PlistDictionary &dictionary, QStringView key)
{
    if (!dictionary.contains(key))
        return std::nullopt;
    const double value = plistDoubleValue(dictionary.value(key));
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> storedIntegerValue(const PlistDictionary &dictionary, QStringView key)
{
    if (!dictionary.contains(key))
        return std::nullopt;
    const PlistValue &value = dictionary.value(key);
    switch (value.type()) {
    case PlistValue::Type::String:
        return integerValueOfText(value.toString());
    case PlistValue::Type::Integer:
        return value.toInteger();
    case PlistValue::Type::Real:
        return truncatedInteger(value.toReal());
    case PlistValue::Type::Boolean:
        return value.toBoolean() ? 1 : 0;
    default:
        // The key is present, so a value of another type reads as 0; none is kept for a missing
        // key.
        return 0;
    }
}

std::optional<bool> storedFlagValue(const PlistDictionary &dictionary, QStringView key)
{
    if (!dictionary.contains(key))
        return std::nullopt;
    const PlistValue &value = dictionary.value(key);
    // The match is exact: the text "yes", a Boolean true and the number 1 all read as false,
    // whereas the integer reader takes a Boolean true as 1.
    return value.isString() && value.toString() == QLatin1String(kStoredYes);
}

std::optional<QString> storedStringValue(const PlistDictionary &dictionary, QStringView key)
{
    const PlistValue &value = dictionary.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool storedPositiveWithin(double value, double limit)
{
    return std::isfinite(value) && value > 0 && value <= limit;
}

} // namespace velloran
