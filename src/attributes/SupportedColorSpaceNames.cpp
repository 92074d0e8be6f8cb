/*
 * Maps the supported colour-space codes to their short titles, keys and display names, and back
 * again. One table holds the names in code order, so a name's row is its code less one, and both
 * directions go through the two index helpers. Codes outside the table give a null string; unknown
 * names give None. Display names are localised into a list in the same row order, so that list and
 * the table share their indexes.
 */
#include "attributes/SupportedColorSpaceNames.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

struct SupportedColorSpaceName {
    const char *shortName;
    const char *key;
    const char *displayName;
};

// Codes 1-7.
constexpr std::array<SupportedColorSpaceName, 7> kSupportedColorSpaceNames = {{
    {"---", "Various_ColorSpace", "Various"},
    {"Gray", "Gray_ColorSpace", "Generic Gray"},
    {"RGB", "Cal_RGB_ColorSpace", "Generic RGB"},
    {"CMYK", "CMYK_ColorSpace", "Generic CMYK"},
    {"P3", "P3_RGB_ColorSpace", "Display P3"},
    {"1998", "Adobe_1998_RGB_ColorSpace", "Adobe RGB (1998)"},
    {"sRGB", "sRGB_ColorSpace", "sRGB IEC61966-2.1"},
}};

// Bounds the code before anything indexes the table: code 5 gives row 4, while 0 and 8 give -1.
// The 7 here must stay equal to the table's row count.
int supportedNameIndex(CLVSupportedColorSpace space)
{
    const int code = static_cast<int>(space);
    return code >= 1 && code <= 7 ? code - 1 : -1;
}

// The inverse of supportedNameIndex for rows 0 to 6; the index is not checked, so callers pass one
// they have just found.
CLVSupportedColorSpace spaceOfNameIndex(int index)
{
    return static_cast<CLVSupportedColorSpace>(index + 1);
}

} // namespace

QString supportedColorSpaceShortName(CLVSupportedColorSpace space)
{
    const int index = supportedNameIndex(space);
    return index < 0 ? QString() : QString::fromLatin1(kSupportedColorSpaceNames[index].shortName);
}

// The match is exact and case-sensitive: "sRGB" gives code 7, "srgb" gives None.
CLVSupportedColorSpace supportedColorSpaceFromShortName(QStringView name)
{
    for (int i = 0; i < static_cast<int>(kSupportedColorSpaceNames.size()); ++i) {
        if (name == QLatin1String(kSupportedColorSpaceNames[i].shortName))
            return spaceOfNameIndex(i);
    }
    return CLVSupportedColorSpace::None;
}

QString supportedColorSpaceKey(CLVSupportedColorSpace space)
{
    const int index = supportedNameIndex(space);
    return index < 0 ? QString() : QString::fromLatin1(kSupportedColorSpaceNames[index].key);
}

CLVSupportedColorSpace supportedColorSpaceFromKey(QStringView key)
{
    for (int i = 0; i < static_cast<int>(kSupportedColorSpaceNames.size()); ++i) {
        if (key == QLatin1String(kSupportedColorSpaceNames[i].key))
            return spaceOfNameIndex(i);
    }
    return CLVSupportedColorSpace::None;
}

// The names are localised at the first call and then kept, so a later change of language does not
// alter them.
const QStringList &allSupportedColorSpaceDisplayNames()
{
    // A function-local static is made exactly once even when two threads ask first.
    static const QStringList names = [] {
        QStringList list;
        for (const SupportedColorSpaceName &entry : kSupportedColorSpaceNames)
            list.append(clvLocalizedString(QString::fromLatin1(entry.displayName)));
        return list;
    }();
    return names;
}

QString supportedColorSpaceDisplayName(CLVSupportedColorSpace space)
{
    const int index = supportedNameIndex(space);
    return index < 0 ? QString() : allSupportedColorSpaceDisplayNames().at(index);
}

// Compares with the localised text, not the table's English. Should two names be localised alike,
// the lower code wins.
CLVSupportedColorSpace supportedColorSpaceForDisplayName(QStringView name)
{
    const QStringList &names = allSupportedColorSpaceDisplayNames();
    for (int i = 0; i < names.size(); ++i) {
        if (name == names.at(i))
            return spaceOfNameIndex(i);
    }
    return CLVSupportedColorSpace::None;
}

} // namespace velloran
