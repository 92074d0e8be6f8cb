/*
 * Converts loosely typed property values into integers, reals and strings. Types that cannot be
 * converted give no value, which leaves the default to the caller. Numeric strings go through
 * pluginRealValue for both number forms.
 */
#include "plugins/PluginValues.h"

#include <QRegularExpression>

#include <cstdint>

namespace velloran {

std::optional<std::int64_t> pluginIntegerValue(const PlistValue &value)
{
    switch (value.type()) {
    case PlistValue::Type::Integer:
        return value.toInteger();
    case PlistValue::Type::Real: {
        const double real = value.toReal();
        // NaN is the one value unequal to itself. It and values near or beyond the 64-bit limits
        // are handled first, because converting them directly would be undefined.
        if (!(real == real))
            return 0;
        if (real >= 9.2e18)
            return INT64_MAX;
        if (real <= -9.2e18)
            return INT64_MIN;
        return std::int64_t(real);
    }
    case PlistValue::Type::Boolean:
        return value.toBoolean() ? 1 : 0;
    case PlistValue::Type::String: {
        const std::optional<double> real = pluginRealValue(value);
        // The recursion ends after one step, as the argument is now a real: "12.7 cm" gives 12.7,
        // then 12.
        return pluginIntegerValue(PlistValue::real(real.value_or(0)));
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> pluginRealValue(const PlistValue &value)
{
    switch (value.type()) {
    case PlistValue::Type::Integer:
        return double(value.toInteger());
    case PlistValue::Type::Real:
        return value.toReal();
    case PlistValue::Type::Boolean:
        return value.toBoolean() ? 1.0 : 0.0;
    case PlistValue::Type::String: {
        // Takes the number at the start and ignores the rest: "-3.5e2pt" gives -350. Text without
        // one gives 0, not an empty result.
        static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
        const QRegularExpressionMatch match = leadingNumber.match(value.toString());
        if (!match.hasMatch())
            return 0.0;
        bool read = false;
        const double real = match.captured(0).trimmed().toDouble(&read);
        return read ? real : 0.0;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> pluginStringValue(const PlistValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace velloran
