// Small colour functions that many parts share: tests for black, white and near-white colours,
// and the blend of two colours at a fraction (gradients, colour modification, line-end blends).
// Alpha is not looked at by the tests. Plain functions without state.
#pragma once

#include "attributes/Color.h"

#include <optional>

namespace velloran {

// Grey: white below 0.01. RGB: red, green and blue each at most 0.01. CMYK: black above 0.99.
[[nodiscard]] bool colorIsBlack(const std::optional<Color> &color);
// Grey: white above 0.99. RGB: each within 0.01 of 1. CMYK: every ink below 0.01.
[[nodiscard]] bool colorIsWhite(const std::optional<Color> &color);
// Grey: white above 1 − tolerance. RGB: each within the tolerance of 1. CMYK: black below it.
[[nodiscard]] bool colorIsNearWhite(const std::optional<Color> &color, double tolerance);

// start × (1 − fraction) + end × fraction, component by component and alpha; the fraction is not
// clamped. No start: the end. No end: the start up to 0.5, none above. RGB colours of different
// spaces blend in the shared one (Display P3 when either is, else sRGB, else Adobe RGB (1998),
// else generic RGB); colours of different models blend in the RGB space of whichever is RGB
// (the start's first), else the default RGB space. The result is in the start colour's space
// when both share it.
[[nodiscard]] std::optional<Color> blendColors(const std::optional<Color> &start, const std::optional<Color> &end,
                                               double fraction);

} // namespace velloran
