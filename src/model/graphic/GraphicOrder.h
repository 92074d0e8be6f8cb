// Sorting graphics for distribute commands, automatic numbering and connection bookkeeping:
// the page-aware forms of the graphic comparators, the spread of many graphics' centres, and a
// sort that stays sound with comparators that are not transitive.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <functional>
#include <span>

namespace velloran {

// The page tiling of a drawing with its page size: which page a point stands on and the order
// in which pages are numbered. The drawing that sorts fills it from its pages.
struct PageNumbering {
    std::function<Index(Point)> pageOfPoint;
    bool acrossFirst = true;

    [[nodiscard]] Index pageNumberOfPoint(Point point) const { return pageOfPoint(point); }
    [[nodiscard]] bool numberAcrossFirst() const { return acrossFirst; }
};

// A graphic comparator: -1 when the first sorts first, 0 when equal, +1 when the second does.
using GraphicComparator = std::function<int(CLVGraphic &, CLVGraphic &)>;

// The lower page first, then compareOurs of the two values.
[[nodiscard]] int compareOursByPage(double ours, double others, Point ourPagePoint, Point otherPagePoint,
                                    const PageNumbering &pages);

// Each edge or centre compared on the same page, the lower page first. The page point is the
// compared edge's middle (the centre for the centre comparators).
[[nodiscard]] int compareLeftEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int compareCentersAcrossByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int compareRightEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int compareTopsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int compareCentersDownByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int compareBottomsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);

// The broad comparators on the same page, the lower page first.
[[nodiscard]] int broadCompareLeftEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int broadCompareCentersAcrossByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int broadCompareRightEdgesByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int broadCompareTopsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int broadCompareCentersDownByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
[[nodiscard]] int broadCompareBottomsByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);

// Reading order on the drawing: rows (tops, then left edges) when pages are numbered across
// first, else columns (left edges, then tops).
[[nodiscard]] int compareOrginsOnDocument(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);
// The pages of the two geometric origins first, then comparePaintingOrder.
[[nodiscard]] int comparePaintingOrderByPage(CLVGraphic &ours, CLVGraphic &other, const PageNumbering &pages);

// A stable merge sort by the comparator: a graphic moves before another only when it answers
// that it sorts first. It makes at most about n log2 n comparisons whatever the answers, so
// comparators that are not transitive (the broad ones) cannot make it loop or leave the array.
void sortGraphics(CLVGraphic::GraphicList &graphics, const GraphicComparator &comparator);

// The rectangle spanned by the graphics' centres (the zero rectangle for none).
[[nodiscard]] Rect allNativeCentersBounds(std::span<const std::shared_ptr<CLVGraphic>> graphics);
// The same, but stopping as soon as the rectangle is at least 0.05 wide and high: enough to
// tell that the centres do not all lie on one horizontal or vertical line.
[[nodiscard]] Rect nativeCentersBounds(std::span<const std::shared_ptr<CLVGraphic>> graphics);

} // namespace velloran
