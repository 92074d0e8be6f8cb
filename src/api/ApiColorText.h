// Colours as the automation interface writes and reads them: "#RRGGBB", or "#RRGGBBAA" when the
// alpha is below 0.999. Only component colours have a text: grey, and the RGB spaces (generic,
// Display P3, Adobe RGB 1998, sRGB); CMYK, catalogue and pattern colours have none.
#pragma once

#include "attributes/Color.h"

#include <QString>

#include <optional>

namespace velloran {

// Six digits; none for a colour without a text. Each component is round(c × 255), kept within
// 0 to 255 so that the text is always six digits.
[[nodiscard]] std::optional<QString> apiHexStringForColor(const std::optional<Color> &color);
// Six digits, or eight with the alpha of the colour given when it is below 0.999.
[[nodiscard]] std::optional<QString> apiHexStringWithAlphaForColor(const std::optional<Color> &color);
// Six or eight hexadecimal digits after an optional "#", in the program's default RGB space
// (Display P3 or sRGB); none for any other text.
[[nodiscard]] std::optional<Color> apiColorFromHexString(const QString &text);

} // namespace velloran
