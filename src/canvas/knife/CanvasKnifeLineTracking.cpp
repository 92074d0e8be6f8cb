#include "canvas/knife/CanvasKnifeLineTracking.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "model/knife/CLVKnife.h"
#include "platform/EventTracking.h"

#include <QPointer>

namespace velloran {

void trackKnifeLine(CLVDocumentView &view, CLVKnife &line, const CanvasEvent &mouseDown, const KnifeLineStep &afterStep)
{
    if (mouseDown.type == CanvasEventType::LeftMouseUp)
        return;
    QPointer<CLVDocumentView> alive(&view);
    std::unique_ptr<MouseTrackingSource> source = view.beginMouseTracking();
    while (source) {
        const std::optional<TrackedMouseEvent> event = source->nextEventMatchingMask(kLeftMouseUpMask | kLeftMouseDraggedMask);
        if (!alive || !event)
            break;
        const Point point = view.checkEdgesAndGetPointFromEvent(*event);
        view.setMarksNeedDisplayInRect(line.visibleBounds());
        line.movePointAtIndexToPoint(1, point);
        line.runIntersectCheckWithFlags(static_cast<std::uint32_t>(event->modifierFlags));
        if (view.cursorTracking().showCursorTape())
            view.cursorTracking().loadCursorTapePoint(point);
        line.didChange();
        if (afterStep)
            afterStep(point, event->modifierFlags);
        view.setMarksNeedDisplayInRect(line.visibleBounds());
        if (event->isMouseUp())
            break;
    }
    if (alive)
        view.setMarksNeedDisplayInRect(line.visibleBounds());
}

} // namespace velloran
