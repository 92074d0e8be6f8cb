/*
 * Turns flags, numbers and texts into property list strings and reads them back, giving a default
 * or no value where the stored one does not fit. The writers produce strings only, whereas the two
 * number readers also accept values stored as numbers. Both number readers limit their result, so
 * callers need no range check of their own.
 */
#include "model/properties/SettingsText.h"

#include "foundation/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

PlistValue settingsYesNo(bool flag)
{
    return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO"));
}

bool settingsIsYes(const PlistValue &value)
{
    return value.isString() && value.toString() == QLatin1String("YES");
}

QString settingsKey(const char *key)
{
    return QString::fromLatin1(key);
}

std::optional<QString> settingsText(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(settingsKey(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<std::int32_t> settingsInt32(const PlistDictionary &dictionary, const char *key)
{
    // The bounds are 64-bit so that the clamp comes before the narrowing cast: 3000000000 gives
    // 2147483647 instead of wrapping round to a negative number.
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const PlistValue &value = dictionary.value(settingsKey(key));
    if (value.type() == PlistValue::Type::Integer)
        return std::int32_t(std::clamp(value.toInteger(), kLow, kHigh));
    if (!value.isString())
        return std::nullopt;
    return std::int32_t(std::clamp(integerValueOfText(value.toString()), kLow, kHigh));
}

double settingsDoubleInRange(const PlistDictionary &dictionary, const char *key, double low, double high, double fallback)
{
    const PlistValue &value = dictionary.value(settingsKey(key));
    double number = fallback;
    if (value.type() == PlistValue::Type::Real)
        number = value.toReal();
    else if (value.type() == PlistValue::Type::Integer)
        number = double(value.toInteger());
    else if (value.isString()) {
        // The writer writes a NaN or an infinity as its name, which the number reader takes for
        // no number at all (0): caught here so that it gives the fallback, not the lower bound.
        const QString text = value.toString().trimmed();
        // One leading sign is skipped so that "-inf" is caught just as "inf" is.
        const QStringView magnitude = QStringView(text).mid(text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0);
        if (magnitude.startsWith(u"nan", Qt::CaseInsensitive) || magnitude.startsWith(u"inf", Qt::CaseInsensitive))
            return fallback;
        number = doubleValueOfText(text);
    }
    // This has to precede the clamp, which would let a NaN through and turn an infinity into one
    // of the bounds.
    if (!std::isfinite(number))
        return fallback;
    // With bounds 0.2 and 10, a stored "25" gives 10 and "abc", read as 0, gives 0.2.
    return std::clamp(number, low, high);
}

PlistValue settingsNumber(double value)
{
    return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value));
}

PlistValue settingsInteger(std::int64_t value)
{
    return PlistValue::string(QString::number(value));
}

} // namespace velloran
