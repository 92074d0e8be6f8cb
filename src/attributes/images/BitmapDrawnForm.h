// The picture a bitmap is drawn from: sRGB (or grey) samples that QPainter draws as they are.
// Display P3, Adobe RGB (1998) and generic RGB samples are converted to sRGB through Little CMS,
// as are samples with an embedded RGB profile; CMYK by the CMYK-to-RGB rule (red = 1 − (cyan +
// black), no less than 0); grey stays grey. 16-bit samples keep their depth. The picture is made
// once and kept with the bitmap's samples, shared by every copy.
#pragma once

#include "platform/BitmapImageRep.h"

#include <QImage>

namespace velloran {

// A null picture for the null bitmap or when it cannot be allocated.
[[nodiscard]] QImage drawnImageOfBitmap(const BitmapImageRep &bitmap);

} // namespace velloran
