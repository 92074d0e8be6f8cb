// The zoom palette's two mouse tools, each a drag session begun on its press. The rubber-band
// zoom fills the window with a rectangle dragged over the canvas. The interactive zoom follows the
// pointer up and down from the press: reaching the top of the scroll area zooms in by a factor
// that grows with the room above the press compared with the room below, reaching the bottom
// zooms out likewise, and the centre of the visible area stays where it was.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CanvasContext;
struct CanvasEvent;

void rubberbandZoomWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);
void interactiveZoomWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);

// The start of a zoom from a continuous control: the visible area's centre and the zoom percent.
// With something to undo, the present zoom becomes the undo step "Zoom".
struct CanvasZoomStart {
    Point center;
    double zoomPercent = 100;
};
CanvasZoomStart startTouchBarZoom(CanvasContext &context);

// How far a drag to the end of the room on one side zooms, by that room against the other's: 2.5
// within 100 points, else 9 with more than three times the other room, 6 with more than twice,
// else 3.
[[nodiscard]] double interactiveZoomFactor(double room, double otherRoom);

// The zoom for a pointer risen by dy (negative: fallen) from the press with the rooms above and
// below it. A room of 0 or less zooms nothing in its direction.
[[nodiscard]] double interactiveZoomPercent(double startPercent, double dy, double roomAbove, double roomBelow);

} // namespace velloran
