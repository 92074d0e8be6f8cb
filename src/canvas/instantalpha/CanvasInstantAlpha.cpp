#include "canvas/instantalpha/CanvasInstantAlpha.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/instantalpha/InstantAlphaRole.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/EventTracking.h"

#include <QPointer>

#include <cmath>

namespace velloran {

namespace {

// An image this small (width + height) has no region to grow.
constexpr double kInstantAlphaSmallestImage = 5;
// After a click of the instant-alpha tool the palette resets to this, or to the tape tool's.
constexpr int kInstantAlphaResetTool = 0;
constexpr int kInstantAlphaTapeResetTool = 3;

Rect instantAlphaCircleRect(Point centre, double radius, double margin)
{
    return rectInset({{centre.x - radius, centre.y - radius}, {2 * radius, 2 * radius}}, -margin, -margin);
}

} // namespace

bool CanvasInstantAlpha::beginWithSelection()
{
    for (const std::shared_ptr<CLVGraphic> &graphic : view_.selection().orderedSelectedGraphics()) {
        if (graphic->acceptsInstantAlpha() && graphic->role<InstantAlphaRole>()) {
            image_ = graphic;
            return true;
        }
    }
    return false;
}

void CanvasInstantAlpha::endSession()
{
    const std::shared_ptr<CLVGraphic> image = std::move(image_);
    image_.reset();
    view_.drawing().overlays().instantAlphaPath = BezierPath();
    if (CanvasSelectionToolsPalette *palette = view_.gestures().selectionToolsPalette())
        palette->selectionToolWasUsedResetTool(view_.tapeCursorActive() ? kInstantAlphaTapeResetTool
                                                                         : kInstantAlphaResetTool);
    if (auto *role = roleOf<InstantAlphaRole>(image.get()))
        role->endInstantAlphaSession();
}

void CanvasInstantAlpha::instantAlphaWithEvent(const CanvasEvent &mouseDown)
{
    auto *role = roleOf<InstantAlphaRole>(image_.get());
    if (!role)
        return;
    const Rect hidden = image_->hiddenBounds();
    const double meanSide = (hidden.width() + hidden.height()) * 0.5;
    if (hidden.width() + hidden.height() <= kInstantAlphaSmallestImage)
        return;
    const Point p = view_.convertPointFromWindow(mouseDown.locationInWindow);
    if (!rectContainsPoint(hidden, p)) {
        canvasBeep();
        return;
    }
    QPointer<CLVDocumentView> alive(&view_);
    const double halfHandle = view_.graphicController() ? view_.graphicController()->graphicHalfHandleWidth() : 3;
    const double zoom = view_.zoomPercent() > 0 ? view_.zoomPercent() / 100 : 1;
    const double r0 = 2 * halfHandle / zoom;
    const double margin = view_.drawing().rubberBandRectStrokeWidth();
    double r = r0;
    role->beginInstantAlphaWithPoint(p);
    role->iterateInstantAlpha(r0 / meanSide);

    std::unique_ptr<MouseTrackingSource> source
        = mouseDown.type == CanvasEventType::LeftMouseUp ? nullptr : view_.gestures().beginMouseTracking();
    const TrackedEventMask mask = kLeftMouseUpMask | kLeftMouseDraggedMask;
    std::optional<TrackedMouseEvent> pending;
    while (source) {
        std::optional<TrackedMouseEvent> event = pending ? pending : source->nextEventMatchingMask(mask);
        pending.reset();
        if (!alive)
            return;
        if (!event || event->isMouseUp()) {
            view_.setMarksNeedDisplayInRect(instantAlphaCircleRect(p, r, margin));
            break;
        }
        const Point q = view_.convertPointFromWindow(event->locationInWindow);
        view_.setMarksNeedDisplayInRect(instantAlphaCircleRect(p, r, margin));
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        if (d <= r0 || std::abs(d - r) <= kInstantAlphaRadiusStep * r0)
            continue;
        r = d;
        BezierPath circle;
        circle.moveTo(p);
        circle.appendOval({{p.x - d, p.y - d}, {2 * d, 2 * d}});
        view_.drawing().overlays().instantAlphaPath = circle;
        view_.setMarksNeedDisplayInRect(instantAlphaCircleRect(p, r, margin));
        if (role->iterateInstantAlpha(d / meanSide))
            continue;
        // Held still, the region goes on growing on the ticks until it is complete.
        source->startPeriodicEvents(kInstantAlphaPeriodSeconds, kInstantAlphaPeriodSeconds);
        bool complete = false;
        while (!complete) {
            std::optional<TrackedMouseEvent> next = source->nextEventMatchingMask(mask | kPeriodicMask);
            if (!alive)
                return;
            if (!next || !next->isPeriodic()) {
                pending = next ? next : TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, event->locationInWindow,
                                                          event->modifierFlags, event->timestamp};
                break;
            }
            complete = role->iterateInstantAlpha(r / meanSide);
        }
        source->stopPeriodicEvents();
    }
    source.reset();
    if (alive)
        endSession();
}

} // namespace velloran
