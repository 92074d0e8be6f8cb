// Where windows go on the screens: whether a rectangle counts as on a screen, where a drawing
// window opens from its stored location, where a duplicated window goes, and where a palette
// goes when its remembered place is off every screen. Pure functions of a screen list, in Qt's
// coordinates (y downwards) unless a name says "stored".
#pragma once

#include "ui/context/DocumentWindowLayout.h"
#include "ui/context/ScreenList.h"

#include <QStringView>

#include <optional>
#include <span>

namespace velloran {

// A rectangle counts as on a screen when, inset by 8 on every side (the insets add up from one
// screen to the next, so that later screens must hold more of it), its overlap with the
// screen's visible frame misses less than 10 of its width and less than 30 of its height.
[[nodiscard]] bool rectOnAScreen(const Rect &rect, const ScreenList &screens);

// The frame a drawing window takes when its stored location is unusable: 108 from the left,
// 44 below the top of the main screen's visible area, 580 x 480.
[[nodiscard]] Rect defaultDrawingWindowFrame(const ScreenList &screens);

// The frame of a stored "WindowLocation" text ("{{x, y}, {w, h}}", y upwards from the bottom of
// the main screen). A text shorter than 6 characters gives none. A frame that is not finite,
// smaller than the minimum content, larger than all screens together, or touching no screen
// counts as lying on no screen and gives the default frame.
[[nodiscard]] std::optional<Rect> drawingWindowFrameFromLocation(QStringView location, const ScreenList &screens);

// The frame of a duplicate of the window at `original`: 25 to the right and 25 lower, kept on
// the first screen that holds the original's left edge and top: at least 15 from its right and
// top edges, and its bottom 30 above the screen's bottom. A window too tall for both keeps its
// top 15 below the screen's top, so that its title bar can be reached.
[[nodiscard]] Rect duplicateWindowFrame(const Rect &original, const ScreenList &screens);

// Where a palette goes (its size is kept): its own origin when that is on a screen, else the
// origin stored for its class when that is; else from the class origin it moves beside the tool
// palette (unless it is the tool palette) and then beside the main window when it overlaps them,
// and to x 40 when still off every screen.
struct PalettePlacementInput {
    Size size;
    Point panelOrigin;
    Point classOrigin;
    bool isToolPalette = false;
    std::optional<Rect> visibleToolPaletteFrame;
    std::optional<Rect> mainWindowFrame;
};
[[nodiscard]] Point palettePosition(const PalettePlacementInput &input, const ScreenList &screens);

// Where a window opening for the first time goes among the palettes that show (their frames, in
// `taken`): at `preferred` when its frame there lies inside a screen's visible frame and covers
// none of them; else at the nearest place to `preferred` inside a screen and at least 8 clear of
// each of them, tried beside each
// of them (to its right, below, to its left and above, 8 apart, and those moved into the screen)
// and then over the screens in steps of 16. Where no place is clear (a screen full of palettes,
// a window too large for what is left), the place inside a screen that covers the least of them;
// `preferred` itself when no place of that size fits on any screen.
[[nodiscard]] Point clearPalettePosition(Size size, Point preferred, std::span<const Rect> taken, const ScreenList &screens);

// The frame moved (its size kept) so that it lies inside the visible frame of the screen that
// holds most of it, or of the screen nearest to it when it is on none; a frame wider or taller
// than that area keeps its left or top edge at the area's. Unchanged without screens.
[[nodiscard]] Rect frameInVisibleArea(const Rect &frame, const ScreenList &screens);

// The frame a drawing window opens at without a stored place it can take: most of the main
// screen's visible frame (8 in from its edges), beside the Tools palette when that stands at the
// screen's left and leaves room for a window of the minimum size beside it.
[[nodiscard]] Rect newDrawingWindowFrame(const ScreenList &screens, const std::optional<Rect> &toolPaletteFrame);
// A drawing window's frame shrunk to the visible frame of the screen that holds most of it and
// moved inside it, so that its title bar and bottom edge show.
[[nodiscard]] Rect drawingWindowFrameOnScreen(const Rect &frame, const ScreenList &screens);

} // namespace velloran
