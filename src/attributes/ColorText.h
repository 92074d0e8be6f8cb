// The texts of a colour: its "#RRGGBB" form (SVG output, gradient stops) and the multi-line
// description that colour wells and palettes show as a tool tip. Plain functions without state.
#pragma once

#include "attributes/Color.h"

#include <QString>

#include <optional>

namespace velloran {

// "#" and six upper-case hexadecimal digits of red, green and blue (each value × 255 + 0.5,
// rounded down, clamped to 0-255); grey and CMYK colours are converted to the default RGB space
// first. Alpha is not written. Null for a colour in no supported space.
[[nodiscard]] QString hexStringFromColor(const Color &color);

// The tool-tip text: "No Color"; a grey's "White Color" with its white and alpha; an RGB colour's
// space label with "RGB_" and the hexadecimal digits of its components (cut, not rounded; alpha
// added when below 255/255) and the components; a CMYK colour's "CMYK_" label likewise; "???"
// for a colour in no supported space.
[[nodiscard]] QString colorDescription(const std::optional<Color> &color);

} // namespace velloran
