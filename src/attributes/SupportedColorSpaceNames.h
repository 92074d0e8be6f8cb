// The names of the supported colour-space codes: short titles for compact pop-ups, the keys
// settings store them by, and the display names of full menus.
//
//   code  short title  stored key                    display name
//   1     "---"        "Various_ColorSpace"          Various
//   2     "Gray"       "Gray_ColorSpace"             Generic Gray
//   3     "RGB"        "Cal_RGB_ColorSpace"          Generic RGB
//   4     "CMYK"       "CMYK_ColorSpace"             Generic CMYK
//   5     "P3"         "P3_RGB_ColorSpace"           Display P3
//   6     "1998"       "Adobe_1998_RGB_ColorSpace"   Adobe RGB (1998)
//   7     "sRGB"       "sRGB_ColorSpace"             sRGB IEC61966-2.1
//
// Display names pass through the localised-string lookup; they are built once, safely from any
// thread, and kept.
#pragma once

#include "attributes/Color.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velloran {

// Null for codes outside 1-7 (code 0 has the title "???", which is no short title).
[[nodiscard]] QString supportedColorSpaceShortName(CLVSupportedColorSpace space);
// None for an unknown title, "???" included.
[[nodiscard]] CLVSupportedColorSpace supportedColorSpaceFromShortName(QStringView name);
[[nodiscard]] QString supportedColorSpaceKey(CLVSupportedColorSpace space);
[[nodiscard]] CLVSupportedColorSpace supportedColorSpaceFromKey(QStringView key);
// The seven display names of codes 1-7, in code order.
[[nodiscard]] const QStringList &allSupportedColorSpaceDisplayNames();
[[nodiscard]] QString supportedColorSpaceDisplayName(CLVSupportedColorSpace space);
[[nodiscard]] CLVSupportedColorSpace supportedColorSpaceForDisplayName(QStringView name);

} // namespace velloran
