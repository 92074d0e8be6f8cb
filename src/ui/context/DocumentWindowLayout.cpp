/*
 * Computes a window's content frames, minimum sizes and zoom strip placement purely from the
 * arguments, keeping no state between calls. layOutWindowContent takes the bar off the top, then
 * lets each open drawer narrow the span between left and right, and the scroll view gets what
 * remains.
 */
#include "ui/context/DocumentWindowLayout.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr double kCanvasRoom = kMinimumDrawingContentSize.width;
constexpr double kClosedDrawerRoom = 150;
constexpr double kOpenDrawerExtra = 100;

double nonNegative(double value)
{
    // A NaN fails the comparison too and becomes 0.
    return value > 0 ? value : 0;
}

double drawerRoom(const DrawerSlot &slot, double extra)
{
    return slot.open() ? nonNegative(slot.width) + extra : kClosedDrawerRoom;
}

} // namespace

WindowContentFrames layOutWindowContent(const WindowContentInput &input)
{
    WindowContentFrames frames;
    const double width = nonNegative(input.content.width);
    const double height = nonNegative(input.content.height);
    const double barHeight = input.attributesBarShown ? std::min(nonNegative(input.attributesBarHeight), height) : 0;
    double left = 0;
    double right = width;
    // The bar spans the whole top; the drawers stand below it. The layers drawer is outermost
    // where both stand on one edge.
    const double belowBar = height - barHeight;
    auto place = [&](const DrawerSlot &slot) -> std::optional<Rect> {
        if (!slot.open())
            return std::nullopt;
        // The drawer placed first has first claim on the width: in content 300 wide with layers
        // 200 and details 150, both on the left, layers takes 0 to 200, details is cut to 100, and
        // the scroll view is left with width 0.
        const double drawerWidth = std::min(nonNegative(slot.width), nonNegative(right - left));
        if (slot.edge == DrawerEdge::Left) {
            left += drawerWidth;
            return Rect{{left - drawerWidth, barHeight}, {drawerWidth, belowBar}};
        }
        right -= drawerWidth;
        return Rect{{right, barHeight}, {drawerWidth, belowBar}};
    };
    frames.layersDrawer = place(input.layers);
    frames.detailsDrawer = place(input.details);
    frames.attributesBar = {{0, 0}, {width, barHeight}};
    frames.scrollView = {{left, barHeight}, {right - left, belowBar}};
    return frames;
}

Size clipViewSize(Size contentSize)
{
    return {std::max(contentSize.width, kSmallestClipSide), std::max(contentSize.height, kSmallestClipSide)};
}

Size minimumContentSizeForDrawers(const DrawerSlot &layers, const DrawerSlot &details)
{
    // With layers open at 200 and details closed, the width is 110 + (200 + 100) + 150 = 560.
    return {kCanvasRoom + drawerRoom(layers, kOpenDrawerExtra) + drawerRoom(details, kOpenDrawerExtra),
            kMinimumDrawingContentSize.height};
}

Size contentSizeForOpeningDrawer(Size current, double openingWidth, const DrawerSlot &other)
{
    // No extra 100 is added here: opening a 180 drawer beside one open at 200 needs 110 + 200 +
    // 180 = 490.
    const double needed = kCanvasRoom + drawerRoom(other, 0) + nonNegative(openingWidth);
    return {std::max(current.width, needed), std::max(current.height, kMinimumDrawingContentSize.height)};
}

ZoomStripPlacement placeZoomStrip(double leftDrawersWidth, bool overlayScrollBars)
{
    // Tested first, so a left drawer shows the strip even with overlay scroll bars.
    if (leftDrawersWidth > 0)
        return {ZoomStripPlace::UnderLeftDrawer, leftDrawersWidth};
    if (overlayScrollBars)
        return {};
    return {ZoomStripPlace::BesideScrollBar, kZoomStripWidth};
}

} // namespace velloran
