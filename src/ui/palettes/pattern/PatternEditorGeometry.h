// Where the pixel editor puts each tile pixel: the cells tile the editor's bounds exactly (they
// need not be square), pixel (across, down) counted from the top left. Editor coordinates have
// their origin at the top-left corner with y growing downwards.
#pragma once

#include "attributes/PatternFocusPixel.h"
#include "platform/Geometry.h"

namespace velloran {

// Tiles of fewer pixels are always drawn cell by cell; up to the larger count they are when a
// cell is larger than the cell limit both ways; beyond, the tile is drawn as one scaled image.
inline constexpr int kPatternEditorAlwaysCellsBelow = 1024;
inline constexpr int kPatternEditorCellsBelow = 4096;
inline constexpr double kPatternEditorCellLimit = 6;
// Tiles of at most this many pixels get a tool tip per pixel.
inline constexpr int kPatternEditorPixelTipsUpTo = 1024;

// The cell of a pixel in a tile of width x height pixels.
[[nodiscard]] Rect patternCellRect(Size bounds, int width, int height, std::int64_t across, std::int64_t down);
// The size of one cell; zero when the tile has no pixels.
[[nodiscard]] Size patternCellSize(Size bounds, int width, int height);
// The pixel under a point of the editor, cut toward zero, not clamped: a point on the right or
// bottom edge names the pixel one past the last.
[[nodiscard]] PatternPixel patternPixelAtPoint(Point point, Size bounds, Size imageSize);
// The pixel clamped to the tile, or to one past its last column and row with `onePast`.
[[nodiscard]] PatternPixel clampedPatternPixel(PatternPixel pixel, Size imageSize, bool onePast = false);
// Whether the tile is drawn cell by cell rather than as one scaled image.
[[nodiscard]] bool patternEditorDrawsCells(int width, int height, Size cellSize);
// The width of the light halo of the cell borders: a fifth of the smaller cell side, at most 3;
// 4 for a tile less than one pixel wide or high.
[[nodiscard]] double patternEditorWideLineWidth(Size bounds, Size imageSize);

} // namespace velloran
