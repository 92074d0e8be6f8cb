// Recolouring of two-colour images: the tiles of the toolbar's pattern pick are black ink on
// white paper, and each pick paints them in two colours of its own.
#pragma once

#include <QColor>
#include <QImage>

namespace velloran {

// A copy of the image with its black pixels in the first colour and its white pixels in the
// second. Pixels between (the grey of a smoothed edge) mix the two colours by their brightness,
// and each pixel's own transparency is kept on top of the colours'. A null image for a null one.
[[nodiscard]] QImage coloredImageReplacingBlackWithColor(const QImage &image, const QColor &black, const QColor &white);

} // namespace velloran
