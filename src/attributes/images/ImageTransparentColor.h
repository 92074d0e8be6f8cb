// The pattern tools' pixel operations: a background colour made transparent, or an image with
// alpha laid over a colour; two-tone tiles painted in a dark and a light colour (the toolbar's
// pattern picks); and a tile cut or extended to a new pixel size.
//
// Transparent colour: a pixel matches the colour when each colour sample differs from the
// colour's byte (trunc(c × 255)) by less than 4; alpha is not compared. A pixel whose alpha is
// 250 or less keeps its colour and alpha; a nearly opaque one that matches becomes the colour
// with alpha 0, any other keeps its colour with alpha 255.
// Laying over: each colour sample becomes trunc(s × a + b × (1 − a)), a = alpha / 255, over the
// colour given, else white (RGB, grey) or full ink in all four channels (CMYK).
// Two colours: a pixel whose red + green + blue exceed 382, or whose alpha is below 16, takes
// the light colour, any other the dark; results with four bytes a pixel are opaque.
// Resizing: result row i is source row min(i, old height − 1), column j source column
// min(j, old width − 1): a smaller size cuts the right and bottom off, a larger one repeats the
// last column and row.
//
// Each answers a new image, or the receiver itself when nothing can be done. 16-bit samples are
// read by their high bytes where the rule works on bytes.
//
// Plain functions without state: safe on any thread (the working RGB space is read once set).
#pragma once

#include "attributes/Color.h"
#include "platform/BitmapImageRep.h"
#include "platform/ImageValue.h"

#include <optional>

namespace velloran {

// --- over bitmaps: none when nothing can be done ---
// RGB, CMYK and grey bitmaps with alpha where the colour's pixels are transparent; none for no
// colour, one that does not convert to the bitmap's space, and the null bitmap.
[[nodiscard]] std::optional<BitmapImageRep> transparentBitmapWithTransparentColor(const BitmapImageRep &bitmap,
                                                                                  const std::optional<Color> &color);
// The bitmap without alpha over the colour (or the default); none for a bitmap without alpha.
[[nodiscard]] std::optional<BitmapImageRep> opaqueBitmapWithTransparentColor(const BitmapImageRep &bitmap,
                                                                             const std::optional<Color> &color);
// Every pixel the dark or the light colour (black and white by default; only RGB colours
// replace them), in the working RGB space. Grey, CMYK and 16-bit bitmaps are first turned into
// 8-bit RGB with alpha; a pad sample is never read as alpha. None for the null bitmap.
[[nodiscard]] std::optional<BitmapImageRep> coloredBitmapReplacingBlackWithColor(const BitmapImageRep &bitmap,
                                                                                 const std::optional<Color> &dark,
                                                                                 const std::optional<Color> &light);
// RGB and CMYK bitmaps at the new size; none for the same size, a side of 0 or less, a size past
// the decoding caps, grey, and the null bitmap.
[[nodiscard]] std::optional<BitmapImageRep> resizedBitmapRep(const BitmapImageRep &bitmap, int wide, int high);

// --- over images: the receiver when nothing can be done ---
[[nodiscard]] ImageValue transparentImageWithTransparentColor(const ImageValue &image, const std::optional<Color> &color);
[[nodiscard]] ImageValue opaqueImageWithTransparentColor(const ImageValue &image, const std::optional<Color> &color);
// None when the image has no working bitmap.
[[nodiscard]] std::optional<ImageValue> coloredImageReplacingBlackWithColor(const ImageValue &image,
                                                                            const std::optional<Color> &dark,
                                                                            const std::optional<Color> &light);
[[nodiscard]] ImageValue resizeImage(const ImageValue &image, int wide, int high);

} // namespace velloran
