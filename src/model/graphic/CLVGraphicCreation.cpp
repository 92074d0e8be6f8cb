// Creation of a graphic by dragging out its bounds, and the creation cursor.
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/EventTracking.h"

namespace velloran {

namespace {

// Repainted around the rectangle so that antialiased edges and the outline are covered.
constexpr double kCreateRepaintOutset = 2;

} // namespace

std::unique_ptr<MouseTrackingSource> GraphicViewHost::beginMouseTracking()
{
    return nullptr;
}

Point GraphicViewHost::checkEdgesAndGetPointFromEvent(const TrackedMouseEvent &event)
{
    return convertPointFromWindow(event.locationInWindow);
}

Index CLVGraphic::createResizeByMovingKnob(Index knob, Point *vector)
{
    // Creation drags a knob as any later resize does, without modifiers: the vector snaps
    // to what was applied and a drag across the opposite side renumbers the knob.
    return resizeByMovingKnob(knob, *vector, 0);
}

bool CLVGraphic::createWithEvent(const TrackedMouseEvent &mouseDown, GraphicViewHost *view)
{
    if (!view)
        return false;
    const Point pressPoint = view->convertPointFromWindow(mouseDown.locationInWindow);

    // Attach to the view's document without joining a layer. A document without a window
    // controller would leave no view; the drag still repaints through the one it runs in.
    CLVDocument *document = view->graphicDocument();
    setGraphicDocument(document);
    view_ = view;

    const Point snappedPress = view->pointSnap(pressPoint, *this);
    setHiddenBounds({snappedPress.x, snappedPress.y, 0, 0});
    setHiddenBoundsValid(true);
    Point last = snappedPress;
    Index knob = kBottomRightKnob;

    const auto repaintArea = [this, view] {
        const Rect area = drawHandlesDuringCreate() ? selectedBounds() : visibleBounds();
        view->setNeedsDisplayInRect(rectInset(view->centerScanRect(area), -kCreateRepaintOutset, -kCreateRepaintOutset));
    };

    // A view that cannot track the mouse ends the drag at the press.
    std::unique_ptr<MouseTrackingSource> source = view->beginMouseTracking();
    while (source) {
        const std::optional<TrackedMouseEvent> event = source->nextEvent();
        if (!event)
            break;
        const Point pointer = view->checkEdgesAndGetPointFromEvent(*event);
        const Point snapped = view->pointSnap(pointer, *this);
        repaintArea();
        Point delta = snapped - last;
        knob = createResizeByMovingKnob(knob, &delta);
        last = last + delta;
        didChange();
        if (view->showCursorTape())
            view->loadCursorTapePoint(snapped);
        view->checkAndUpdateCursor(kCreationCornerCursorSlot, snapped);
        repaintArea();
        if (event->isMouseUp())
            break;
    }
    source.reset();

    const Rect bounds = hiddenBounds();
    const bool created = bounds.width() > 0 || bounds.height() > 0;
    view->clearCursor(kCreationCornerCursorSlot);
    if (const std::optional<Point> mouse = view->mouseLocationOutsideOfEventStream())
        view->checkAndUpdateCursor(kPointerCursorSlot, *mouse);
    return created;
}

CursorKind CLVGraphic::creationCursorWithModifierFlags(std::uint64_t)
{
    return CursorKind::Bounds;
}

} // namespace velloran
