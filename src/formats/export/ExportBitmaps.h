// The bitmaps the export writes, made from the rendered drawing (a premultiplied picture in
// sRGB): the RGBA rendering, the opaque RGB one, and the renderings in the target spaces that
// the export converters (attributes/images/BitmapConverters.h) join with the RGBA rendering's
// alpha. Every TIFF of the export goes through the one TIFF writer.
#pragma once

#include "platform/BitmapImageRep.h"

#include <QImage>

namespace velloran {

// Un-premultiplied red, green, blue and alpha (RGBA32); the null bitmap for a null picture.
[[nodiscard]] BitmapImageRep exportRGBABitmap(const QImage &picture);
// Red, green and blue with a pad sample (RGBX32), for pictures drawn opaque.
[[nodiscard]] BitmapImageRep exportRGBBitmap(const QImage &picture);
// The drawing in device CMYK on blank paper (CMYK32): each pixel as it shows over white, taken
// through the RGB-to-CMYK rule, so an ink is its full value times the pixel's coverage.
[[nodiscard]] BitmapImageRep exportCMYKBitmap(const QImage &picture);
// The drawing in grey on black (Gray8): the luminance rule of the premultiplied colour, so a
// white is its full value times the pixel's coverage.
[[nodiscard]] BitmapImageRep exportGrayBitmap(const QImage &picture);

} // namespace velloran
