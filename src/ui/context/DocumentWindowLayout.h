// The arithmetic of a drawing window's content: the attribute bar across the top, the drawers in
// strips at the left and right edges below it, the scroll view in the rest; the window's minimum size for
// the open drawers and the room a drawer needs to open; where the zoom strip goes. The content is
// placed by these numbers on every resize rather than by Qt layouts, so that the widths the
// drawers keep in the document are the widths on screen. Qt's coordinates: y grows downwards.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace velloran {

// Drawer states and edges as the drawers and the document keep them.
enum class DrawerState : unsigned { Closed = 0, Open = 2 };
enum class DrawerEdge : unsigned { Left = 0, Right = 2 };

struct DrawerSlot {
    DrawerState state = DrawerState::Closed;
    DrawerEdge edge = DrawerEdge::Left;
    double width = 0;
    [[nodiscard]] bool open() const { return state == DrawerState::Open; }
    [[nodiscard]] bool openOnLeft() const { return open() && edge == DrawerEdge::Left; }
};

struct WindowContentInput {
    Size content;
    bool attributesBarShown = false;
    double attributesBarHeight = 0;
    DrawerSlot layers;
    DrawerSlot details;
};

struct WindowContentFrames {
    Rect attributesBar;
    Rect scrollView;
    std::optional<Rect> layersDrawer;
    std::optional<Rect> detailsDrawer;
};

// The attribute bar takes its height off the top, across the whole width; each open drawer takes
// its width off the scroll view at its edge, from under the bar to the bottom. Two drawers on one
// edge stand side by side, the layers drawer outermost. No side comes out negative.
[[nodiscard]] WindowContentFrames layOutWindowContent(const WindowContentInput &input);

// The clip view never shrinks below 10 on a side.
inline constexpr double kSmallestClipSide = 10;
[[nodiscard]] Size clipViewSize(Size contentSize);

// The smallest content a drawing window may have.
inline constexpr Size kMinimumDrawingContentSize{110, 310};

// The window content's minimum: 110 for the canvas, plus for each drawer its width and 100 when
// it is open, else 150; 310 high.
[[nodiscard]] Size minimumContentSizeForDrawers(const DrawerSlot &layers, const DrawerSlot &details);
// The content size a drawer needs to open beside the other one: 110, plus the other drawer's
// width when it is open (else 150), plus the opening drawer's width; 310 high. A content already
// larger on a side keeps that side.
[[nodiscard]] Size contentSizeForOpeningDrawer(Size current, double openingWidth, const DrawerSlot &other);

// The zoom strip: under a drawer on the left it is as wide as the drawers there and stands at
// the bottom left of the content, the horizontal scroll bar taking the scroll view's whole
// width; otherwise it is 200 wide beside the scroll bar, unless the scroll bars are overlays,
// where it is not shown.
inline constexpr double kZoomStripWidth = 200;
enum class ZoomStripPlace { Hidden, UnderLeftDrawer, BesideScrollBar };
struct ZoomStripPlacement {
    ZoomStripPlace place = ZoomStripPlace::Hidden;
    double width = 0;
};
[[nodiscard]] ZoomStripPlacement placeZoomStrip(double leftDrawersWidth, bool overlayScrollBars);

} // namespace velloran
