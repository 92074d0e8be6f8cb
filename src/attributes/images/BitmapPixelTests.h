// Questions about an image's pixels (is it one solid colour, does it use transparency, can it
// hold it), and the marking and recolouring behind the pattern editor's bucket: the region of
// identical pixels touching a clicked pixel, or every pixel identical to it, painted with a
// colour into a new image.
//
// Matching is exact: two pixels match when every sample is equal, alpha included (a pad sample
// is not a sample). Regions are 8-connected, diagonal neighbours touching, and are found without
// recursion, so a region may be the whole bitmap. Pixel (x, y), row 0 at the top, has the index
// y × width + x; index lists run in increasing order. Grey bitmaps are never solid and have no
// marking results.
//
// Plain functions without state: safe on any thread (the working RGB space is read once set).
#pragma once

#include "attributes/Color.h"
#include "platform/BitmapImageRep.h"
#include "platform/ImageValue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

using PixelIndexList = std::vector<std::int64_t>;

// --- questions ---
// The colour of every pixel when all have the same samples: RGB and RGBA bitmaps in the working
// RGB space (Display P3 or sRGB), CMYK and CMYK with alpha in CMYK, each byte / 255 (alpha 1
// without alpha); none for grey, the null bitmap, and as soon as one pixel differs.
[[nodiscard]] std::optional<Color> bitmapIsSolidColor(const BitmapImageRep &bitmap);
[[nodiscard]] std::optional<Color> imageIsSolidColor(const ImageValue &image);
// Whether the bitmap has alpha and at least one pixel's alpha is below opaque.
[[nodiscard]] bool bitmapHasTransparency(const BitmapImageRep &bitmap);
[[nodiscard]] bool imageHasTransparency(const ImageValue &image);
// Whether the bitmap carries alpha.
[[nodiscard]] bool bitmapSupportsTransparency(const BitmapImageRep &bitmap);
[[nodiscard]] bool imageSupportsTransparency(const ImageValue &image);

// --- marking ---
// Marks (1 in a zeroed buffer of one byte a pixel, wide × high) the 8-connected region of pixels
// matching pixel (x, y) in its first compareBytes bytes: pixels pixelBytes long, rows
// bytesPerRow apart. Nothing for a seed outside the pixels, a buffer of another size, or a
// compared length outside 1-16 or past the pixel.
void markTouchingPixels(std::vector<std::uint8_t> &marks, const std::uint8_t *pixels, int wide, int high,
                        qsizetype bytesPerRow, int pixelBytes, int compareBytes, int x, int y);
// Appends the index of every marked byte, in increasing order.
void loadArrayWithMarks(PixelIndexList &list, const std::vector<std::uint8_t> &marks);

// Appends the pixels of the region touching (x, y); the pixels matching it wherever they lie.
// Nothing for grey, the null bitmap or a seed outside the bitmap.
void loadPixelsTouching(const BitmapImageRep &bitmap, PixelIndexList &list, std::int64_t x, std::int64_t y);
void loadPixelsMatching(const BitmapImageRep &bitmap, PixelIndexList &list, std::int64_t x, std::int64_t y);

// --- recolouring ---
// A copy of the bitmap, packed rows, whose listed pixels have the colour's components as samples
// (trunc(c × 255), trunc(c × 65535) at 16 bits; alpha too where the bitmap has it). The colour is
// first put in the space of the result: CMYK for CMYK, grey for grey, for RGB the bitmap's
// generic RGB, Adobe RGB (1998) or Display P3, else sRGB; the result is tagged so. A pattern
// colour changes no pixel; indices outside the bitmap are skipped. None for the null bitmap or a
// colour that does not convert.
[[nodiscard]] std::optional<BitmapImageRep> modifiedBitmapRep(const BitmapImageRep &bitmap, const PixelIndexList &list,
                                                              const Color &color);
// A new image of the working bitmap so recoloured; the image itself when nothing can be done.
[[nodiscard]] ImageValue modifyPixelsWithColor(const ImageValue &image, const PixelIndexList &list, const Color &color);

} // namespace velloran
