// A bitmap as PNG data in memory through libpng, for resampled pictures: grey, grey with alpha,
// RGB and RGBA at 8 or 16 bits a sample (16-bit samples in the machine's byte order), an RGB pad
// sample left out, rows of any length, a pHYs chunk of the resolution in dots per inch and the
// ICC profile when one is given. CMYK has no PNG form: its pictures are written as TIFF
// (BitmapTiffWriter.h).
//
// A plain function without state: safe on any thread.
#pragma once

#include "platform/BitmapImageRep.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace velloran {

// None for the null bitmap, a CMYK one, a resolution that is not positive and finite, or a
// libpng error.
[[nodiscard]] std::optional<QByteArray> pngDataWithBitmapRep(const BitmapImageRep &bitmap, double dotsPerInch,
                                                             const QByteArray &iccProfile = {});

// A picture as PNG data through libpng, at its own resolution (72 dpi when it has none), with its
// colour space's profile as Qt's image writer stores it. Unlike Qt's image writer, which loads every image
// format plug-in and the libraries behind them (TIFF, WebP, MNG) to ask whether one would rather
// write the PNG, it loads nothing. None for a null picture or a libpng error.
[[nodiscard]] std::optional<QByteArray> pngDataWithImage(const QImage &image);

} // namespace velloran
