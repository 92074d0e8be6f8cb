// Conversion of RGB components between the four supported RGB spaces (generic RGB, Display P3,
// Adobe RGB (1998), sRGB) through Little CMS, relative colorimetric. Each pair's transform is
// made once, on first use, and shared by every thread afterwards (documents load on worker
// threads). Implemented here; Color.cpp calls it.
#pragma once

#include "attributes/Color.h"

#include <QByteArray>

#include <array>

namespace velloran {

// The components in the target space, each clamped to 0-1; false when either code is not an
// RGB code or no transform could be made (the output is then the input).
bool convertRGBComponentsBetweenSpaces(CLVSupportedColorSpace from, const std::array<double, 3> &in,
                                       CLVSupportedColorSpace to, std::array<double, 3> &out);

// The ICC profile (version 4) of the RGB space the conversions above use, with a description of
// its own; empty for a code that is not an RGB code. Writers embed it in the files they tag with
// the space.
[[nodiscard]] QByteArray rgbSpaceIccProfile(CLVSupportedColorSpace space);

} // namespace velloran
