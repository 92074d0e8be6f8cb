// The picture beside a dash pattern's name in a menu: a line across the middle of a small image,
// one pixel wide with round caps, dashed by the pattern's lengths repeated to the right edge.
#pragma once

#include <QColor>
#include <QImage>

#include <vector>

namespace velloran {

// Lengths in pixels, dash first; none (or only zero lengths) draws a solid line.
[[nodiscard]] QImage dashMenuPicture(const std::vector<double> &lengths, const QColor &color);

} // namespace velloran
