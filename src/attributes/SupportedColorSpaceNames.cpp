#include "attributes/SupportedColorSpaceNames.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

constexpr std::array<const char *, 7> kSupportedColorSpaceKeys = {
    "Various_ColorSpace", "Gray_ColorSpace",   "Cal_RGB_ColorSpace",        "CMYK_ColorSpace",
    "P3_RGB_ColorSpace",  "Adobe_1998_RGB_ColorSpace", "sRGB_ColorSpace",
};
// The names the colour profiles of these spaces carry; the same in every language.
constexpr std::array<const char *, 7> kSupportedColorSpaceNames = {
    "Various", "Generic Gray Gamma 2.2 Profile", "Generic RGB Profile", "Generic CMYK Profile",
    "Display P3", "Adobe RGB (1998)", "sRGB IEC61966-2.1",
};

} // namespace

QString supportedColorSpaceKey(std::int32_t code)
{
    if (code < 1 || code > 7)
        return {};
    return QString::fromLatin1(kSupportedColorSpaceKeys[std::size_t(code - 1)]);
}

std::int32_t supportedColorSpaceFromKey(const QString &key)
{
    for (std::size_t k = 0; k < kSupportedColorSpaceKeys.size(); ++k) {
        if (key == QLatin1String(kSupportedColorSpaceKeys[k]))
            return std::int32_t(k + 1);
    }
    return 0;
}

QString supportedColorSpaceDisplayName(std::int32_t code)
{
    if (code < 1 || code > 7)
        return {};
    if (code == 1)
        return clvLocalizedString(QString::fromLatin1(kSupportedColorSpaceNames[0]));
    return QString::fromLatin1(kSupportedColorSpaceNames[std::size_t(code - 1)]);
}

std::int32_t supportedColorSpaceForDisplayName(const QString &name)
{
    for (std::int32_t code = 1; code <= 7; ++code) {
        if (name == supportedColorSpaceDisplayName(code))
            return code;
    }
    return 0;
}

} // namespace velloran
