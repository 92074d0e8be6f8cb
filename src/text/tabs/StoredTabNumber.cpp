/*
 * Parses a property-list string, integer or real into a double under one shared range check.
 */
#include "text/tabs/StoredTabNumber.h"

#include <QLocale>

#include <cmath>

namespace velloran {

std::optional<double> storedTabNumber(const PlistValue &value, double limit)
{
    double number = 0;
    if (value.isString()) {
        bool ok = false;
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        if (!ok)
            return std::nullopt;
    } else if (value.type() == PlistValue::Type::Integer) {
        number = static_cast<double>(value.toInteger());
    } else if (value.type() == PlistValue::Type::Real) {
        number = value.toReal();
    } else {
        return std::nullopt;
    }
    // NaN compares false with the limit, so finiteness is tested separately; a magnitude equal to
    // the limit still passes.
    if (!std::isfinite(number) || std::fabs(number) > limit)
        return std::nullopt;
    return number;
}

} // namespace velloran
