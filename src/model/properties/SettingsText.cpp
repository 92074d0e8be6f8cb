#include "model/properties/SettingsText.h"

#include "foundation/NumberText.h"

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
    return std::int32_t(std::clamp(integerValueOfText(value.toString()), kLow, kHigh));
}

} // namespace velloran
