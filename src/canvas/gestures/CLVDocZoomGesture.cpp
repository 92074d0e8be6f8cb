/*
 * Turns a pinch into document zoom that holds the point under the fingers in place. The view
 * bounds and zoom captured at construction serve twice: each pinch event works out its target from
 * them, and endGesture() records them as the view to return to on undo. deactivate() clears them,
 * so the undo step has to be registered before it runs.
 */
#include "canvas/gestures/CLVDocZoomGesture.h"

#include "canvas/context/CanvasContext.h"
#include "model/document/CLVDocument.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The share of a pinch that becomes zoom, and how far (relative, per unit of speed) the target
// must lie from the current zoom before it is applied.
constexpr double kPinchZoomShare = 0.3;
// At speed 1 and a current zoom of 100, a target of 101 gives 1 / 151, about 0.007, and is
// skipped; 102 gives 2 / 152, about 0.013, and is applied.
constexpr double kZoomChangeThreshold = 0.008;

CLVDocument *zoomGestureDocument(const CLVGestureSequence &sequence)
{
    return sequence.canvas() ? sequence.canvas()->document() : nullptr;
}

} // namespace

std::unique_ptr<CLVGestureSequence> CLVDocZoomGesture::start(CanvasContext &canvas, Point cursorPoint,
                                                             const CLVTrackpadSettings &settings)
{
    return takeOver(CLVGestureSequence(&canvas, cursorPoint, settings));
}

// The constructor reads the document's zoom without a check, so a sequence lacking a canvas or
// document has to be turned away here.
std::unique_ptr<CLVGestureSequence> CLVDocZoomGesture::takeOver(const CLVGestureSequence &sequence)
{
    if (!zoomGestureDocument(sequence))
        return nullptr;
    return std::unique_ptr<CLVGestureSequence>(new CLVDocZoomGesture(sequence));
}

CLVDocZoomGesture::CLVDocZoomGesture(const CLVGestureSequence &sequence)
    : CLVGestureSequence(sequence), startViewBounds_(canvas()->visibleDocumentRect()),
      initialZoomPercent_(zoomGestureDocument(sequence)->zoomPercent())
{
}

void CLVDocZoomGesture::magnifyWithEvent(double magnification)
{
    CLVGestureSequence::magnifyWithEvent(magnification);
    CLVDocument *document = zoomGestureDocument(*this);
    if (!document)
        return;
    const double speed = trackpadSettings().zoomSpeedTrackpad;
    // Scales the starting zoom, not the current one, so steps already applied don't compound: a
    // sum of 0.5 at speed 1 takes 200 to 230.
    const double target = (1 + sumZoom() * kPinchZoomShare * speed) * initialZoomPercent_;
    const double current = document->zoomPercent();
    // A target at or past a limit is dropped rather than clamped, leaving the last applied zoom.
    if (!(target > kLowestZoomPercent && target < kHighestZoomPercent))
        return;
    if (!(std::fabs(current - target) / (0.5 * current + target) > kZoomChangeThreshold * speed))
        return;
    std::optional<double> xCenter;
    std::optional<double> yCenter;
    const Point cursor = cursorPoint();
    const Rect &start = startViewBounds_;
    if (start.size.width > 0 && start.size.height > 0 && rectContainsPoint(start, cursor)) {
        // The fingers' point keeps its place in the visible area as the area shrinks or grows.
        const double ratio = target / current;
        const Size visible = canvas()->visibleDocumentRect().size;
        // With a start view from 0 to 400, the cursor at 300 and the zoom doubling from a 400-wide
        // view, the centre is 300 - 0.25 x 200 = 250. The new view runs from 150 to 350, with the
        // cursor still three quarters across.
        xCenter = cursor.x - (cursor.x - start.center().x) / start.size.width * visible.width / ratio;
        yCenter = cursor.y - (cursor.y - start.center().y) / start.size.height * visible.height / ratio;
    }
    document->setZoomPercent(target, xCenter, yCenter, false);
}

void CLVDocZoomGesture::endGesture()
{
    CLVDocument *document = zoomGestureDocument(*this);
    // A zoom never becomes the first step of a drawing's undo history.
    if (document && document->isDocumentEdited_patch()) {
        // Copied into locals because the undo action can run after deactivate() has reset the
        // members.
        const double percent = initialZoomPercent_;
        const Point centre = startViewBounds_.center();
        document->undoManager().registerUndo(
            document, [document, percent, centre] { document->setZoomPercent(percent, centre.x, centre.y); },
            UndoManager::Scope::View);
        document->undoManager().setActionName(QStringLiteral("Zoom"));
    }
    CLVGestureSequence::endGesture();
}

void CLVDocZoomGesture::deactivate()
{
    startViewBounds_ = {};
    initialZoomPercent_ = 0;
    CLVGestureSequence::deactivate();
}

} // namespace velloran
