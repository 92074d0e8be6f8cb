// Names of the supported colour spaces (codes of CLVSupportedColorSpace): the stored key that
// settings keep in property lists, and the display name that full menus show.
#pragma once

#include "attributes/Color.h"

#include <QString>

namespace velloran {

// "Various_ColorSpace", "Gray_ColorSpace", "Cal_RGB_ColorSpace", "CMYK_ColorSpace",
// "P3_RGB_ColorSpace", "Adobe_1998_RGB_ColorSpace", "sRGB_ColorSpace" for codes 1-7; empty for
// any other code.
[[nodiscard]] QString supportedColorSpaceKey(std::int32_t code);
// The code of a stored key; 0 when unknown.
[[nodiscard]] std::int32_t supportedColorSpaceFromKey(const QString &key);
// The display name of codes 1-7 (the localised "Various" for 1); empty for any other code.
[[nodiscard]] QString supportedColorSpaceDisplayName(std::int32_t code);
// The code of a display name; 0 when unknown.
[[nodiscard]] std::int32_t supportedColorSpaceForDisplayName(const QString &name);

} // namespace velloran
