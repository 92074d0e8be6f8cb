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

#include <optional>

namespace velloran {

// None for the null bitmap, a CMYK one, a resolution that is not positive and finite, or a
// libpng error.
[[nodiscard]] std::optional<QByteArray> pngDataWithBitmapRep(const BitmapImageRep &bitmap, double dotsPerInch,
                                                             const QByteArray &iccProfile = {});

} // namespace velloran
