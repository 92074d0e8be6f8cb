/*
 * Converts between the editor's coordinates and tile pixels, and derives from the cell size how
 * the tile and its grid are drawn. patternCellRect goes from pixel to rectangle and
 * patternPixelAtPoint back; they are inverse only while the image size equals the pixel counts.
 * Neither clamps, so a caller that needs a pixel inside the tile passes the result through
 * clampedPatternPixel.
 */
#include "ui/palettes/pattern/PatternEditorGeometry.h"

#include <algorithm>
#include <cmath>

namespace velloran {

Size patternCellSize(Size bounds, int width, int height)
{
    if (width < 1 || height < 1)
        return {0, 0};
    return {bounds.width / width, bounds.height / height};
}

Rect patternCellRect(Size bounds, int width, int height, std::int64_t across, std::int64_t down)
{
    const Size cell = patternCellSize(bounds, width, height);
    return {{double(across) * cell.width, double(down) * cell.height}, cell};
}

PatternPixel patternPixelAtPoint(Point point, Size bounds, Size imageSize)
{
    if (bounds.width <= 0 || bounds.height <= 0)
        return {};
    // In bounds 160 wide with an image 16 wide, x = 95 gives 9.5 and so column 9, and x = 160
    // gives 16. Cutting toward zero puts x = -5 (-0.5) in column 0 as well.
    return {std::int64_t(std::trunc(point.x / bounds.width * imageSize.width)),
            std::int64_t(std::trunc(point.y / bounds.height * imageSize.height))};
}

PatternPixel clampedPatternPixel(PatternPixel pixel, Size imageSize, bool onePast)
{
    const auto last = [onePast](double side) {
        // A side of 16 gives 15, or 16 with onePast. The floor of 0 keeps the upper limit from
        // falling below the lower one, for which std::clamp is undefined.
        return std::max<std::int64_t>(std::int64_t(std::trunc(onePast ? side : side - 1)), 0);
    };
    return {std::clamp<std::int64_t>(pixel.across, 0, last(imageSize.width)),
            std::clamp<std::int64_t>(pixel.down, 0, last(imageSize.height))};
}

bool patternEditorDrawsCells(int width, int height, Size cellSize)
{
    // A 32 x 32 tile has exactly 1024 pixels and so already depends on the cell size; a 64 x 64
    // tile, with 4096, is never drawn as cells.
    const std::int64_t pixels = std::int64_t(width) * height;
    if (pixels < kPatternEditorAlwaysCellsBelow)
        return true;
    return pixels < kPatternEditorCellsBelow && cellSize.width > kPatternEditorCellLimit
           && cellSize.height > kPatternEditorCellLimit;
}

double patternEditorWideLineWidth(Size bounds, Size imageSize)
{
    const auto across = std::int64_t(std::trunc(imageSize.width));
    const auto down = std::int64_t(std::trunc(imageSize.height));
    if (across <= 0 || down <= 0)
        return 4;
    // Cells of 10 x 5 give 1; from a smaller side of 15 upwards the limit of 3 holds.
    return std::min(std::min(bounds.width / double(across), bounds.height / double(down)) / 5, 3.0);
}

} // namespace velloran
