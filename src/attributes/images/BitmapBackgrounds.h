// Transparent backgrounds of exported bitmaps: before a drawing is exported into a new bitmap
// with a transparent background, the bitmap is filled with fully transparent pixels of the
// colour antialiased edges are to blend with. "No (White) Background" (export background code
// 0) fills a 32-bit RGB bitmap with alpha with 255, 255, 255, 0; "No (Black) Background" (code
// 1) fills a 16-bit grey bitmap with alpha with 255, 0. Every other bitmap and code is left as it
// is (a new bitmap's zero bytes). Only the pixels of each row are written, never a row's padding.
//
// Bitmaps describe themselves by the common word "NA".
//
// Plain functions without state: safe on any thread.
#pragma once

#include "platform/BitmapImageRep.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace velloran {

// A bitmap's bytes as the fill takes them: one plane of rows.
struct NoneBackgroundBitmap {
    std::uint8_t *bytes = nullptr;
    qsizetype bytesPerPlane = 0;
    qsizetype bytesPerRow = 0;
    int pixelsWide = 0;
    int bitsPerPixel = 0;
    BitmapColorModel model = BitmapColorModel::RGB;
    bool hasAlpha = false;
};

void loadNoneBackground(const NoneBackgroundBitmap &bitmap, std::int32_t exportBackground);
// The same on a picture: grey formats are grey (none has alpha), every other format RGB with its
// depth as its bits a pixel. Premultiplied pictures take the bytes as they are, so edges drawn
// over them blend with the colour.
void loadNoneBackground(QImage &picture, std::int32_t exportBackground);
// Every pixel of every row (bytes per plane / bytes per row rows) becomes 255, 255, 255, 0, or
// 255, 0; nothing for rows under 3 bytes, no pixels across or no rows.
void rgbLoadNoneWhite(const NoneBackgroundBitmap &bitmap);
void grayLoadNoneBlack(const NoneBackgroundBitmap &bitmap);

// What a bitmap says of itself, in general or for a layout at an image width: "NA", localised.
[[nodiscard]] QString bitmapDescription(const BitmapImageRep &bitmap);
[[nodiscard]] QString bitmapDescriptionWithImageWidth(BitmapLayout layout, unsigned imageWidth);

} // namespace velloran
