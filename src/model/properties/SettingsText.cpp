#include "model/properties/SettingsText.h"

#include <algorithm>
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
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const PlistValue &value = dictionary.value(settingsKey(key));
    if (value.type() == PlistValue::Type::Integer)
        return std::int32_t(std::clamp(value.toInteger(), kLow, kHigh));
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a magnitude that stops growing once past the range, so any length of digits
    // is safe.
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (magnitude <= kHigh + 1)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    return std::int32_t(std::clamp(negative ? -magnitude : magnitude, kLow, kHigh));
}

} // namespace velloran
