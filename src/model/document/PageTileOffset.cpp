/*
 * Converts between page numbers and positions in the grid of page tiles: one function gives the
 * offset of a page, the other enlarges the grid until it holds given rectangles. Neither changes
 * the document; the enlarged specification is a copy for the caller to apply.
 */
#include "model/document/PageTileOffset.h"

#include "model/document/DrawingViewSettings.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"

#include <algorithm>
#include <cmath>

namespace velloran {

Point pageTileOffset(CLVDocument &document, Index page)
{
    if (page <= 0)
        return {};
    const Size size = viewSettingsOf(document).pageSize();
    const CLVPagesSpec &pages = layerDocumentContextOf(document).pagesSpec();
    Index column = 0;
    Index row = 0;
    if (pages.numberAcrossFirst()) {
        // At least one, as the count divides below. With three across, page 4 lies in column 1,
        // row 1; for pages of 600 by 800 that is offset (600, 800).
        const Index across = std::max<Index>(pages.pagesAcross(), 1);
        column = page % across;
        row = page / across;
    } else {
        // Here pages run down each column first: with two down, page 4 lies in column 2, row 0.
        const Index down = std::max<Index>(pages.pagesDown(), 1);
        column = page / down;
        row = page % down;
    }
    return {size.width * double(column), size.height * double(row)};
}

std::optional<CLVPagesSpec> pagesSpecHoldingRects(CLVDocument &document, const std::vector<Rect> &rects)
{
    const Size size = viewSettingsOf(document).pageSize();
    CLVPagesSpec pages = layerDocumentContextOf(document).pagesSpec();
    if (!(size.width > 0) || !(size.height > 0))
        return std::nullopt;
    const double margin = pages.canvasMargin();
    const std::int64_t heldAcross = std::clamp<std::int64_t>(pages.pagesAcross(), 1, kMaximumPagesPerSide);
    const std::int64_t heldDown = std::clamp<std::int64_t>(pages.pagesDown(), 1, kMaximumPagesPerSide);
    std::int64_t across = heldAcross;
    std::int64_t down = heldDown;
    const auto tilesTo = [](double offset, double side) {
        // An offset of 1250 with a side of 600 falls in tile 2, so three pages are needed.
        // Clamping happens before the cast because a double outside the integer's range has no
        // defined conversion; a result that is not finite asks for no pages.
        const double tile = std::floor(offset / side);
        return std::isfinite(tile) ? std::int64_t(std::clamp(tile + 1, 0.0, double(kMaximumPagesPerSide))) : 0;
    };
    for (const Rect &rect : rects) {
        const Point centre = rect.center();
        // Centres before the margin cannot be reached by adding pages; the negated tests reject
        // NaN as well.
        if (!(centre.x >= margin) || !(centre.y >= margin))
            continue;
        across = std::max(across, tilesTo(centre.x - margin, size.width));
        down = std::max(down, tilesTo(centre.y - margin, size.height));
    }
    // The counts only grow from the held ones, so equality means that no page has to be added.
    if (across == heldAcross && down == heldDown)
        return std::nullopt;
    pages.setPagesAcross(across);
    pages.setPagesDown(down);
    return pages;
}

} // namespace velloran
