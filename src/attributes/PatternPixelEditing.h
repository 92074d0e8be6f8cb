// Pixel by pixel editing of a pattern's tile, as the pattern palette and the pixel editor do it:
// reading the focus pixel's colour, writing a colour into one pixel, and recolouring the area of
// same-coloured pixels touching a pixel or every pixel of its colour. Each edit makes a new tile
// image, so patterns that shared the old one keep it. Main thread only.
//
// Tiles are Qt images (grey, RGB and RGB with alpha; grey tiles stay grey when written) or CMYK
// bitmaps (CMYK and CMYK with alpha, CmykBitmap.h), which are read and written in their CMYK
// samples and stay CMYK.
#pragma once

#include "attributes/CLVPattern.h"
#include "attributes/Color.h"
#include "attributes/PatternFocusPixel.h"
#include "platform/BitmapImageRep.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

// The tile as a bitmap of its own samples: CMYK tiles in their inks, the others as Qt holds them
// (the null bitmap without a decoded tile).
[[nodiscard]] BitmapImageRep patternTileBitmap(const CLVPattern &pattern);
// Makes the bitmap the pattern's tile: CMYK bitmaps as CMYK tiles, the others as Qt images at the
// old tile's resolution; false, nothing changed, when it cannot be made.
bool setPatternTileBitmap(CLVMutablePattern &pattern, const BitmapImageRep &bitmap);

// The colour of the pattern's focus pixel (as the pattern palette remembers it): RGB tiles with
// or without alpha give a colour in the tile's colour space, CMYK tiles a CMYK colour (alpha 1
// without alpha); grey tiles, no tile and a pixel outside the tile give none.
[[nodiscard]] std::optional<Color> focusPixelColor(const CLVPattern &pattern, PatternPixel focus);
// The colour of one pixel of the tile in the tile's colour space; none outside the tile.
[[nodiscard]] std::optional<Color> patternPixelColor(const CLVPattern &pattern, std::int64_t across, std::int64_t down);

// Writes the colour, converted to the tile's space, into the pixel: grey tiles take its grey,
// tiles without alpha keep none (the colour's alpha is dropped). A colour that cannot be
// converted writes black (opaque). Nothing for no tile or a pixel outside it.
void setFocusPixelColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across, std::int64_t down);

// Writes the colour into each of the pixels, as one new tile; pixels outside the tile are skipped.
void setPixelsColor(CLVMutablePattern &pattern, const Color &color, const std::vector<PatternPixel> &pixels);

// The bucket (attributes/images/BitmapPixelTests.h): the pixels exactly like the given one
// (alpha included) that touch it, across, down or diagonally, directly or through one another,
// take the colour (grey tiles by the same rule); a pixel outside the tile changes nothing.
void changeAllColorsTouchingFocusPixelToColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across,
                                              std::int64_t down);
// The same for every pixel of the tile exactly like the given one.
void changeAllColorsMatchingFocusPixelToColor(CLVMutablePattern &pattern, const Color &color, std::int64_t across,
                                              std::int64_t down);

} // namespace velloran
