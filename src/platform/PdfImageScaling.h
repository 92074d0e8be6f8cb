// An image scaled to whole device pixels as poppler's rasteriser, which a user compares a PDF
// page with, scales it before it paints it: shrunk, each pixel the plain average of a block of
// one or one more samples across and down, the larger blocks spread along each side by a
// Bresenham step and the sum cut down to whole levels; enlarged four times or more on a side,
// each sample repeated over a run of pixels, the longer runs spread alike (100 pixels of 16
// samples: 6, 6, 6, 7, ...); enlarged less on both sides, interpolated linearly between samples
// counted from the image's first row and column. Qt's own scaling spreads the runs otherwise
// (7, 6, 6, 6) and weighs a shrink's samples by their area, so an image laid on a page drawn in
// pixels would lie a pixel off poppler's along its runs.
#pragma once

#include <QImage>

namespace velloran {

// `source` scaled to width × height pixels, its first row still first; in RGB32 for an opaque
// image (every pixel opaque, whatever its format) and ARGB32 (not premultiplied) for another. The longer blocks and runs are spread
// from its first row, or from its last with fromLastRow (an image whose rows are held from the
// bottom up). Null when a size is not positive or the source is null.
[[nodiscard]] QImage pdfScaledImage(const QImage &source, int width, int height, bool fromLastRow = false);

} // namespace velloran
