// Top-level windows by their frames, title bar included, as the user sees and moves them. Qt
// knows a window's frame only once the window manager has framed it on the screen: before it
// shows, after it hides, and on some platforms never. The frames here stand in for that: the
// window's own while it shows framed, the one it last had while it did, or its inside grown by
// the margins the window manager gave the last window of its kind in this run.
//
// Placing a frame puts the whole frame inside the available area of the screen that holds most of
// it, and once the window manager has framed the window, the frame is put again where it was
// meant to stand, with the margins it really has: a place given before the window showed counts
// from the frame's top or bottom edge as asked, whatever the margins came to.
//
// Main thread only.
#pragma once

#include "platform/Geometry.h"
#include "ui/context/ScreenList.h"

#include <QMargins>
#include <QRect>

class QWidget;

namespace velloran {

// The frame around a window's inside.
[[nodiscard]] QMargins windowFrameMargins(const QWidget &window);
// The window's frame in Qt's coordinates.
[[nodiscard]] QRect windowFrame(const QWidget &window);
// Whether the window shows framed, or showed or was placed here before.
[[nodiscard]] bool windowFrameIsKnown(const QWidget &window);

// The stored form of frames: their lower-left corner, y counted upwards from the bottom of the
// main screen (ScreenList.h). Window places of the palette states convert between the stored
// form and Qt's frames through these two only.
[[nodiscard]] Point storedOriginOfFrame(const QRect &frame, const ScreenList &screens);
[[nodiscard]] QRect frameAtStoredOrigin(Point storedOrigin, QSize frameSize, const ScreenList &screens);

// Which edge of the frame a place counts from while the window manager's margins are unknown.
enum class FrameAnchor { TopLeft, BottomLeft };

// Puts the window's frame (its inside keeps its size) with that corner at the point, the whole
// frame inside the available area of its screen; again once the window manager frames it.
void placeWindowFrame(QWidget &window, QPoint corner, FrameAnchor anchor = FrameAnchor::TopLeft);
// The same for a whole frame: the window's inside takes the frame's size less the margins.
void placeWindowFrame(QWidget &window, const QRect &frame);

// Puts the window's frame at a stored origin: its lower edge stays there whatever the window
// manager's margins come to.
void placeWindowFrameAtStoredOrigin(QWidget &window, Point storedOrigin);

// A window never sized takes the size it shows at (as showing it would), so that its frame can
// be placed before it shows.
void settleWindowSize(QWidget &window);

// Follows the window's frame from now on, so that its frame is known after it hides; the
// placements above start it too.
void trackWindowFrame(QWidget &window);

} // namespace velloran
