// The tile a pattern is painted with, made once per tile: the pattern's image in the one
// layout the painter tiles fastest (32-bit premultiplied ARGB), kept by the tile's cache key so
// that a redraw of many graphics sharing a pattern converts nothing. Main thread only, as all
// drawing is.
#pragma once

#include <QImage>

namespace velloran {

// The drawable tile of the image; a null image for a null one. The cache keeps a few dozen
// tiles and forgets the oldest first.
[[nodiscard]] QImage cachedPatternImage(const QImage &tile);
// Forgets every kept tile (tests, and memory warnings).
void clearPatternImageCache();

} // namespace velloran
