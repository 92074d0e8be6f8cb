/*
 * Computes the widths of the cursor lines from the zoom and keeps the shown slots and their points
 * in two parallel arrays, with each access by slot number checked against the valid range first.
 */
#include "canvas/CanvasCursorSlots.h"

namespace velloran {

namespace {

// 16 screen points, the size the cursor's line width is measured against.
constexpr double kCursorReferenceScreenSize = 16;
constexpr double kCursorLineWidthFraction = 0.08;
constexpr double kCursorContrastWidthFactor = 1.5;

} // namespace

// Dividing by the zoom keeps the width constant on screen: 1.28 at zoom 1, 0.64 at zoom 2. The
// zoom must not be zero.
double cursorLineWidthUnit(double zoomFactor)
{
    return kCursorLineWidthFraction * kCursorReferenceScreenSize / zoomFactor;
}

double cursorBandHalfWidth(int slot, double zoomFactor, const CursorLineSettings &settings)
{
    // Slot 0 at zoom 1 with factor 0.75 gives 0.96, or 1.44 with contrast.
    double width = cursorLineWidthUnit(zoomFactor) * (slot == 0 ? settings.primaryWidth : settings.secondaryWidth);
    if (settings.drawContrast)
        width *= kCursorContrastWidthFactor;
    return width;
}

bool CanvasCursorSlots::shown(int slot) const
{
    return validSlot(slot) && shown_[std::size_t(slot)];
}

Point CanvasCursorSlots::point(int slot) const
{
    return validSlot(slot) ? points_[std::size_t(slot)] : kZeroPoint;
}

void CanvasCursorSlots::show(int slot, Point point)
{
    if (!validSlot(slot))
        return;
    shown_[std::size_t(slot)] = true;
    points_[std::size_t(slot)] = point;
}

// The point is kept; only the shown flag is cleared.
void CanvasCursorSlots::hide(int slot)
{
    if (validSlot(slot))
        shown_[std::size_t(slot)] = false;
}

// With slots 0, 1 and 3 shown the count is 2.
int CanvasCursorSlots::drawnSlotCount() const
{
    int count = 0;
    while (count < kSlotCount && shown_[std::size_t(count)])
        ++count;
    return count;
}

std::array<Point, 2> CanvasCursorSlots::nearestAndOppositeCorners(Point point, const Rect &rect)
{
    const bool nearMinX = point.x - rect.minX() < rect.maxX() - point.x;
    const bool nearMinY = point.y - rect.minY() < rect.maxY() - point.y;
    const Point nearest{nearMinX ? rect.minX() : rect.maxX(), nearMinY ? rect.minY() : rect.maxY()};
    const Point opposite{nearMinX ? rect.maxX() : rect.minX(), nearMinY ? rect.maxY() : rect.minY()};
    return {nearest, opposite};
}

} // namespace velloran
