#include "canvas/tools/CanvasHandTool.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tracking/CanvasGestures.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/EventTracking.h"

#include <QPointer>

#include <algorithm>

namespace velloran {

void panWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    QPointer<CLVDocumentView> alive(&view);
    TrackingInProgressGuard tracking;
    const Point downLocation = mouseDown.locationInWindow;
    const Point origin = view.canvasGeometry().scrollOrigin();
    const double zoom = view.canvasGeometry().zoomPercent() / 100;
    view.clearCursor(0);
    std::unique_ptr<MouseTrackingSource> source = view.gestures().beginMouseTracking();
    std::optional<TrackedMouseEvent> event
        = source ? source->nextEventMatchingMask(kLeftMouseUpMask | kLeftMouseDraggedMask) : std::nullopt;
    while (alive && event && !event->isMouseUp()) {
        // Window pixels become document points; y runs down in both.
        const Point moved = event->locationInWindow - downLocation;
        if (zoom > 0)
            view.setScrollOrigin(origin - moved * (1 / zoom));
        event = source->nextEventMatchingMask(kLeftMouseUpMask | kLeftMouseDraggedMask);
    }
    if (!alive)
        return;
    source.reset();
    if (const std::optional<Point> mouse = view.mouseLocationOutsideOfEventStream())
        view.checkAndUpdateCursor(0, *mouse);
}

void selectAndMoveWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    const std::uint64_t flags = mouseDown.modifierFlags;
    if (flags & kOptionKeyModifierFlag) {
        panWithEvent(view, mouseDown);
        return;
    }
    const std::size_t selectedCount = view.selection().selectedGraphics().size();
    const bool plain = selectedCount < 2 || !(flags & kCommandKeyModifierFlag);
    if (selectedCount > 0 && !(flags & kShiftKeyModifierFlag) && plain) {
        view.gestures().moveSelectedGraphicsWithEvent(mouseDown);
        return;
    }
    const CLVDocumentView::GraphicList under
        = view.selCheckGraphicsUnderPoint(view.convertPointFromWindow(mouseDown.locationInWindow));
    // From the bottom-most graphic up: the first one whose state the click changes.
    const auto found = std::find_if(under.begin(), under.end(), [&](const std::shared_ptr<CLVGraphic> &graphic) {
        return plain ? !graphic->selected() : graphic->selected();
    });
    if (found == under.end())
        return;
    if (plain)
        view.selection().selectGraphicAction(*found);
    else
        view.selection().deselectGraphicAction(*found);
    view.gestures().moveSelectedGraphicsWithEvent(mouseDown);
}

} // namespace velloran
