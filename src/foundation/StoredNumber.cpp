/*
 * Turns away the kinds that hold no number, parses strings strictly and leaves other kinds to
 * plistDoubleValue.
 */
#include "foundation/StoredNumber.h"

#include "foundation/GeometryDictionaries.h"

#include <cmath>

namespace velloran {

std::optional<double> finiteStoredNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone() || value.isDictionary() || value.isArray() || value.type() == PlistValue::Type::Data)
        return std::nullopt;
    bool parsed = true;
    // " 12 " reads as 12, while "12pt" and empty text clear parsed and give none.
    const double number = value.isString() ? value.toString().trimmed().toDouble(&parsed) : plistDoubleValue(value);
    return parsed && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace velloran
