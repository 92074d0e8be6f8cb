/*
 * Works out where drawing windows and palettes stand from rectangles and the screen list alone; no
 * window is touched. y grows downwards, and a screen gives both its whole frame and the
 * visibleFrame that windows may use. Drawing windows get a frame from a stored location, a default
 * or the room beside the tool palette; palettes try known origins or search for a clear spot.
 * frameInVisibleArea, which moves a frame without resizing it, serves both the search and
 * drawingWindowFrameOnScreen.
 */
#include "ui/frame/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velloran {

namespace {

constexpr double kScreenInset = 8;
constexpr double kWidthTolerance = 10;
constexpr double kHeightTolerance = 30;
constexpr Size kDefaultWindowSize{580, 480};
constexpr double kDefaultWindowLeft = 108;
constexpr double kDefaultWindowTopGap = 44;
constexpr double kDuplicateOffset = 25;
constexpr double kDuplicateEdgeGap = 15;
constexpr double kDuplicateBottomGap = 30;
constexpr double kPaletteGap = 8;
constexpr double kPaletteFallbackX = 40;
constexpr std::size_t kShortestLocation = 6;
constexpr double kClearScanStep = 16;

bool rectIsFinite(const Rect &rect)
{
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

Rect unionOfScreens(const ScreenList &screens)
{
    Rect all;
    for (const ScreenInfo &screen : screens)
        all = rectUnion(all, screen.frame);
    return all;
}

bool touchesAScreen(const Rect &rect, const ScreenList &screens)
{
    return std::any_of(screens.begin(), screens.end(),
                       [&rect](const ScreenInfo &screen) { return rectsIntersect(rect, screen.frame); });
}

// The screen whose frame holds the most of the rectangle; the nearest when none holds any.
const ScreenInfo *screenHoldingMostOf(const Rect &rect, const ScreenList &screens)
{
    if (screens.empty())
        return nullptr;
    const auto overlap = [&rect](const ScreenInfo &screen) {
        const Rect common = rectIntersection(rect, screen.frame);
        return common.width() * common.height();
    };
    // Squared gap between rectangle and screen, 0 along an axis where they overlap. For a screen
    // ending at x 1000 and a rectangle starting at 1030 at the same height, it is 900.
    const auto distance = [&rect](const ScreenInfo &screen) {
        const double dx = std::max({0.0, screen.frame.minX() - rect.maxX(), rect.minX() - screen.frame.maxX()});
        const double dy = std::max({0.0, screen.frame.minY() - rect.maxY(), rect.minY() - screen.frame.maxY()});
        return dx * dx + dy * dy;
    };
    const ScreenInfo *best = &screens.front();
    for (const ScreenInfo &screen : screens) {
        const double bestOverlap = overlap(*best);
        const double screenOverlap = overlap(screen);
        // Strict comparisons leave a tie with the earlier screen; distance counts only when
        // neither screen holds any part.
        if (screenOverlap > bestOverlap || (bestOverlap <= 0 && screenOverlap <= 0 && distance(screen) < distance(*best)))
            best = &screen;
    }
    return best;
}

} // namespace

bool rectOnAScreen(const Rect &rect, const ScreenList &screens)
{
    Rect inset = rect;
    for (const ScreenInfo &screen : screens) {
        inset = rectInset(inset, kScreenInset, kScreenInset);
        const Rect common = rectIntersection(inset, screen.visibleFrame);
        // With one screen, a 300 by 200 frame shrinks to 284 by 184 and passes when more than 274
        // by 154 of that lies in the available area.
        if (common.width() > inset.width() - kWidthTolerance && common.height() > inset.height() - kHeightTolerance)
            return true;
    }
    return false;
}

Rect defaultDrawingWindowFrame(const ScreenList &screens)
{
    if (screens.empty())
        return {{kDefaultWindowLeft, kDefaultWindowTopGap}, kDefaultWindowSize};
    const Rect &visible = screens.front().visibleFrame;
    return {{kDefaultWindowLeft, visible.minY() + kDefaultWindowTopGap}, kDefaultWindowSize};
}

// Only text under six characters gives nothing. Longer text without a usable frame gives the
// default one, and so does any such text when there are no screens, as the frame then touches
// none.
std::optional<Rect> drawingWindowFrameFromLocation(QStringView location, const ScreenList &screens)
{
    if (std::size_t(location.size()) < kShortestLocation)
        return std::nullopt;
    const Rect frame = storedRectToScreen(rectFromString(location), screens);
    const Rect all = unionOfScreens(screens);
    const bool usable = rectIsFinite(frame) && frame.width() >= kMinimumDrawingContentSize.width
        && frame.height() >= kMinimumDrawingContentSize.height && frame.width() <= all.width()
        && frame.height() <= all.height() && touchesAScreen(frame, screens);
    return usable ? frame : defaultDrawingWindowFrame(screens);
}

// The copy stands 25 right of and below the original, then is pulled back into the first screen
// that holds the original's top-left corner. On a 1440 by 900 screen at 0, 0, a 600 by 500 window
// at 900, 300 would go to 925, 325 but ends at 825, 325, as x may be at most 1440 - 15 - 600. With
// the corner on no screen, the plain offset stands.
Rect duplicateWindowFrame(const Rect &original, const ScreenList &screens)
{
    Rect frame = rectOffset(original, kDuplicateOffset, kDuplicateOffset);
    for (const ScreenInfo &screen : screens) {
        const Rect &s = screen.frame;
        const bool holds = original.minX() > s.minX() && original.minX() < s.maxX() && original.minY() > s.minY()
            && original.minY() < s.maxY();
        if (!holds)
            continue;
        double x = std::min(frame.minX(), s.maxX() - kDuplicateEdgeGap - frame.width());
        x = std::max(x, s.minX());
        double y = std::min(frame.minY(), s.maxY() - kDuplicateBottomGap - frame.height());
        y = std::max(y, s.minY() + kDuplicateEdgeGap);
        frame.origin = {x, y};
        break;
    }
    return frame;
}

// Tries the panel's origin, then the class's, then moves right of what the class's origin would
// cover. From there on only x changes; y stays that of classOrigin.
Point palettePosition(const PalettePlacementInput &input, const ScreenList &screens)
{
    if (rectOnAScreen({input.panelOrigin, input.size}, screens))
        return input.panelOrigin;
    if (rectOnAScreen({input.classOrigin, input.size}, screens))
        return input.classOrigin;
    Rect rect{input.classOrigin, input.size};
    if (!input.isToolPalette && input.visibleToolPaletteFrame && rectsIntersect(rect, *input.visibleToolPaletteFrame))
        rect.origin.x = input.visibleToolPaletteFrame->maxX() + kPaletteGap;
    // Tested on the rectangle as the tool palette left it, so the main window has the later word:
    // with its right edge at 700, x becomes 708.
    if (input.mainWindowFrame && rectsIntersect(rect, *input.mainWindowFrame))
        rect.origin.x = input.mainWindowFrame->maxX() + kPaletteGap;
    if (!rectOnAScreen(rect, screens))
        rect.origin.x = kPaletteFallbackX;
    return rect.origin;
}

Point clearPalettePosition(Size size, Point preferred, std::span<const Rect> taken, const ScreenList &screens)
{
    const auto onAScreen = [&screens](const Rect &frame) {
        return std::any_of(screens.begin(), screens.end(),
                           [&frame](const ScreenInfo &screen) { return rectContainsRect(screen.visibleFrame, frame); });
    };
    // The gap less a hair, so that a frame exactly 8 beside another counts as clear.
    const auto clear = [&taken](const Rect &frame) {
        const Rect padded = rectInset(frame, -(kPaletteGap - 0.5), -(kPaletteGap - 0.5));
        return std::none_of(taken.begin(), taken.end(), [&padded](const Rect &other) { return rectsIntersect(padded, other); });
    };
    const auto covered = [&taken](const Rect &frame) {
        double area = 0;
        for (const Rect &other : taken) {
            const Rect common = rectIntersection(frame, other);
            area += common.width() * common.height();
        }
        return area;
    };
    // Where it would go counts as free when it covers none of them: palettes the user put edge
    // to edge stay so. A place looked for keeps the gap.
    if (const Rect frame{preferred, size}; onAScreen(frame) && covered(frame) <= 0)
        return preferred;
    std::vector<Point> candidates{preferred};
    // Eight places per palette: right and left of it, level with its top or the preferred y, then
    // below and above it, level with its left edge or the preferred x. Beside a palette from x 100
    // to 300, a 200 wide window is tried at 308 and -108.
    for (const Rect &other : taken) {
        for (const double y : {other.minY(), preferred.y}) {
            candidates.push_back({other.maxX() + kPaletteGap, y});
            candidates.push_back({other.minX() - kPaletteGap - size.width, y});
        }
        for (const double x : {other.minX(), preferred.x}) {
            candidates.push_back({x, other.maxY() + kPaletteGap});
            candidates.push_back({x, other.minY() - kPaletteGap - size.height});
        }
    }
    // A place beside another that reaches out of its screen is tried moved inside it too.
    const std::size_t beside = candidates.size();
    // The count is fixed beforehand because the loop appends to the same vector; testing against
    // candidates.size() would never end.
    for (std::size_t i = 0; i < beside; ++i)
        candidates.push_back(frameInVisibleArea({candidates[i], size}, screens).origin);
    for (const ScreenInfo &screen : screens) {
        const Rect &area = screen.visibleFrame;
        for (double y = area.minY(); y + size.height <= area.maxY(); y += kClearScanStep)
            for (double x = area.minX(); x + size.width <= area.maxX(); x += kClearScanStep)
                candidates.push_back({x, y});
    }
    // The nearest clear place; without one, the place that covers the least of the others.
    struct Choice {
        Point origin;
        bool clear;
        double covered;
        double distance;
    };
    std::optional<Choice> best;
    for (const Point &candidate : candidates) {
        const Rect frame{candidate, size};
        if (!onAScreen(frame))
            continue;
        const double dx = candidate.x - preferred.x;
        const double dy = candidate.y - preferred.y;
        const Choice choice{candidate, clear(frame), covered(frame), dx * dx + dy * dy};
        const auto better = [](const Choice &a, const Choice &b) {
            if (a.clear != b.clear)
                return a.clear;
            if (!a.clear && a.covered != b.covered)
                return a.covered < b.covered;
            return a.distance < b.distance;
        };
        // On a tie the earlier candidate stays, so places beside palettes win over grid points.
        if (!best || better(choice, *best))
            best = choice;
    }
    // Empty when there are no screens or no available area can hold the size.
    return best ? best->origin : preferred;
}

Rect frameInVisibleArea(const Rect &frame, const ScreenList &screens)
{
    const ScreenInfo *screen = screenHoldingMostOf(frame, screens);
    if (!screen)
        return frame;
    const Rect &area = screen->visibleFrame;
    Rect placed = frame;
    // The left and top limits are applied last, so a frame too large for the area starts at its
    // corner and reaches out at the right or bottom. In an area from 0 to 1440, a 600 wide frame
    // at 1000 moves to 840.
    placed.origin.x = std::max(area.minX(), std::min(frame.minX(), area.maxX() - frame.width()));
    placed.origin.y = std::max(area.minY(), std::min(frame.minY(), area.maxY() - frame.height()));
    return placed;
}

Rect newDrawingWindowFrame(const ScreenList &screens, const std::optional<Rect> &toolPaletteFrame)
{
    if (screens.empty())
        return {{kDefaultWindowLeft, kDefaultWindowTopGap}, kDefaultWindowSize};
    const Rect area = rectInset(screens.front().visibleFrame, kPaletteGap, kPaletteGap);
    Rect frame = area;
    if (toolPaletteFrame && rectsIntersect(*toolPaletteFrame, area)) {
        const double left = toolPaletteFrame->maxX() + kPaletteGap;
        // Beside the palette only if 580 points of width remain. With the area from 8 to 1432, a
        // palette ending at 60 gives left 68 and width 1364; one ending at 900 leaves 524, so the
        // whole area is used, overlap included.
        if (area.maxX() - left >= kDefaultWindowSize.width)
            frame = {{left, area.minY()}, {area.maxX() - left, area.height()}};
    }
    return frame;
}

Rect drawingWindowFrameOnScreen(const Rect &frame, const ScreenList &screens)
{
    const ScreenInfo *screen = screenHoldingMostOf(frame, screens);
    if (!screen)
        return frame;
    // The size is cut before the move, since frameInVisibleArea alone would leave a 1600 wide
    // frame reaching out of a 1440 wide area.
    const Size &area = screen->visibleFrame.size;
    return frameInVisibleArea({frame.origin, {std::min(frame.width(), area.width), std::min(frame.height(), area.height)}},
                              screens);
}

} // namespace velloran
