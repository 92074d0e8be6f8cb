// Creation of a graphic by dragging out its bounds, and the creation cursor.
#include "model/CLVDocument.h"
#include "model/CLVGraphic.h"
#include "model/DocumentControllerHost.h"
#include "model/GraphicViewHost.h"
#include "platform/Bundle.h"
#include "platform/EventTracking.h"

#include <QCursor>
#include <QPixmap>

namespace velloran {

namespace {

// Repainted around the rectangle so that antialiased edges and the outline are covered.
constexpr double kCreateRepaintOutset = 2;
// The hot spot of the bounds cursor, in the image's pixels.
constexpr int kBoundsCursorHotSpot = 6;
constexpr char kBoundsCursorImageName[] = "CLVBoundsCursor";

// The knob that takes over when the bounds turn inside out across a vertical axis
// (horizontal) or a horizontal one.
Index creationFlippedKnob(Index knob, bool horizontal)
{
    static constexpr Index acrossVertical[] = {0, 3, 2, 1, 5, 4, 8, 7, 6};
    static constexpr Index acrossHorizontal[] = {0, 6, 7, 8, 4, 5, 1, 2, 3};
    if (knob < 0 || knob > 8)
        return knob;
    return horizontal ? acrossVertical[knob] : acrossHorizontal[knob];
}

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
    Rect r = hiddenBounds();
    const Point s = *vector;
    switch (knob) {
    case kTopLeftKnob: r = {r.minX() + s.x, r.minY() + s.y, r.width() - s.x, r.height() - s.y}; break;
    case kTopCenterKnob: r = {r.minX(), r.minY() + s.y, r.width(), r.height() - s.y}; break;
    case kTopRightKnob: r = {r.minX(), r.minY() + s.y, r.width() + s.x, r.height() - s.y}; break;
    case kLeftCenterKnob: r = {r.minX() + s.x, r.minY(), r.width() - s.x, r.height()}; break;
    case kRightCenterKnob: r = {r.minX(), r.minY(), r.width() + s.x, r.height()}; break;
    case kBottomLeftKnob: r = {r.minX() + s.x, r.minY(), r.width() - s.x, r.height() + s.y}; break;
    case kBottomCenterKnob: r = {r.minX(), r.minY(), r.width(), r.height() + s.y}; break;
    case kBottomRightKnob: r = {r.minX(), r.minY(), r.width() + s.x, r.height() + s.y}; break;
    default: return knob;
    }
    // Edge knobs move along one axis only: the other component of the vector is not applied.
    if (knob == kTopCenterKnob || knob == kBottomCenterKnob)
        vector->x = 0;
    else if (knob == kLeftCenterKnob || knob == kRightCenterKnob)
        vector->y = 0;
    // Dragged across the opposite side: the rectangle is normalised and the drag goes on with
    // the knob that now sits under the pointer.
    if (r.width() < 0) {
        knob = creationFlippedKnob(knob, true);
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.height() < 0) {
        knob = creationFlippedKnob(knob, false);
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    setHiddenBounds(r);
    setHiddenBoundsValid(true);
    return knob;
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
        view->checkAndUpdateCursor(true, snapped);
        repaintArea();
        if (event->isMouseUp())
            break;
    }
    source.reset();

    const Rect bounds = hiddenBounds();
    const bool created = bounds.width() > 0 || bounds.height() > 0;
    view->clearCursor(true);
    if (const std::optional<Point> mouse = view->mouseLocationOutsideOfEventStream())
        view->checkAndUpdateCursor(false, *mouse);
    return created;
}

std::optional<QCursor> CLVGraphic::creationCursorWithModifierFlags(std::uint64_t)
{
    // Made once and kept; a missing image is looked for again next time.
    static std::optional<QCursor> boundsCursor;
    if (!boundsCursor) {
        const QString path = Bundle::main().pathForResource(QString::fromLatin1(kBoundsCursorImageName), QStringLiteral("png"));
        QPixmap image;
        if (!path.isEmpty() && image.load(path))
            boundsCursor = QCursor(image, kBoundsCursorHotSpot, kBoundsCursorHotSpot);
    }
    return boundsCursor;
}

} // namespace velloran
