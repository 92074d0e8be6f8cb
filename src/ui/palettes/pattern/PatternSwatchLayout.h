// How the pattern browser draws and places its swatches.
//
// A swatch is a square of the cell size on white: a tile at most 0.8 of the cell in both
// directions repeats across it, a larger one is drawn once, scaled to fit and centred; a frame
// of the grid colour goes round it.
//
// Swatches flow in rows from the left inset, wrapping at the width; each row is then set flush
// left, an item joining the row it starts in when its top lies at most half a point below the
// row's, so that rounding in the flow never starts a ragged row.
#pragma once

#include <QImage>
#include <QRectF>

#include <vector>

namespace velloran {

inline constexpr int kPatternSwatchMinimumSize = 40;
inline constexpr int kPatternSwatchMaximumSize = 112;
inline constexpr int kPatternSwatchStartSize = 64;
// The gap between swatches and rows, and the inset on every side.
inline constexpr int kPatternSwatchSpacing = 8;

// The swatch of the tile at the cell size (points); a null image for a null tile.
[[nodiscard]] QImage patternBrowserSwatch(const QImage &tile, int cellSize);

// The frames of count items of the size flowing in rows within the width: from the inset, the
// spacing between items and rows; at least one item a row.
[[nodiscard]] std::vector<QRectF> flowedSwatchFrames(int count, QSizeF itemSize, qreal width, qreal inset, qreal spacing);
// The frames set flush left row by row (see above); widths, heights and tops are kept.
[[nodiscard]] std::vector<QRectF> leftAlignedSwatchFrames(const std::vector<QRectF> &frames, qreal inset, qreal spacing);

} // namespace velloran
