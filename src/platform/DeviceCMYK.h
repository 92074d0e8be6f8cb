// How device CMYK inks show on screen: the one conversion every CMYK colour and CMYK sample
// takes on its way to sRGB (colours set by the user, CMYK bitmaps and pattern tiles, the inks of
// PDF content), so that a CMYK picture and a CMYK fill of the same inks look alike everywhere.
//
// Not the naive 1 − (ink + black): the inks are blended multilinearly between the sRGB colours of
// the sixteen printed ink combinations (white paper, each ink alone and every overprint), as the
// common PDF viewers show device CMYK. Solid black ink alone is therefore a very dark grey, and
// only the four inks together are black.
#pragma once

#include <array>
#include <cstdint>

namespace velloran {

// The sRGB components (0 to 1) of inks c, m, y, k, each clamped to 0 to 1 first (NaN as 0).
[[nodiscard]] std::array<double, 3> deviceCMYKToRGB(double c, double m, double y, double k);

// The same conversion on sample bytes: `cmyk` 0 to `full` each (255 for 8-bit samples, 65535 for
// 16-bit), `rgb` the sRGB samples of the same depth, rounded to the nearest.
void deviceCMYKBytesToRGB(const std::uint8_t cmyk[4], std::uint8_t rgb[3]);
void deviceCMYKWordsToRGB(const std::uint16_t cmyk[4], std::uint16_t rgb[3]);

} // namespace velloran
