// Creating a rectangle: from corner to corner through the polyline creation steps, where the rectangle
// spans itself between the press point and the mouse, or from the centre out in a loop of its
// own. The creation mode and Option at the press choose between them.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "model/shapes/ShapeCreationHost.h"
#include "model/shapes/ShapeLocks.h"
#include "platform/EventTracking.h"

#include <cmath>

namespace velloran {

namespace {

// The creation pivot, shared by every rectangle and subclass: set at each box creation's press
// and kept for the life of the process. Creation loops are modal and run on the main thread.
struct RectangleCreationPivot {
    Point point;
    bool set = false;
};

RectangleCreationPivot &rectangleCreationPivot()
{
    static RectangleCreationPivot pivot;
    return pivot;
}

// Cursor marks of the centre-out loop: the press, the two corners and the mouse.
constexpr int kRectangleMarkPress = 0;
constexpr int kRectangleMarkTopLeft = 1;
constexpr int kRectangleMarkBottomRight = 2;
constexpr int kRectangleMarkMouse = 3;

} // namespace

bool CLVRectangle::centerOutCreationWithModifierFlags(std::uint64_t modifierFlags)
{
    const std::int32_t mode = shapeCircleAndSquareCreate();
    const bool option = (modifierFlags & kOptionKeyModifierFlag) != 0;
    if (option)
        return mode != static_cast<std::int32_t>(CircleAndSquareCreate::CenterOutCreate);
    return mode != static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
}

CursorKind CLVRectangle::creationCursorWithModifierFlags(std::uint64_t modifierFlags)
{
    const std::int32_t mode = shapeCircleAndSquareCreate();
    const bool option = (modifierFlags & kOptionKeyModifierFlag) != 0;
    const bool centerOut = (mode == static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate) && option)
                           || (mode == static_cast<std::int32_t>(CircleAndSquareCreate::CenterOutCreate) && !option);
    return centerOut ? CursorKind::CenterCreate : CLVGraphic::creationCursorWithModifierFlags(0);
}

bool CLVRectangle::bezCreateWithEvent(const CreationEvent &mouseDown, BezierCreationHost *view)
{
    // Box creation is the canvas's polyline session (polylineCreationWithModifierFlags).
    if (centerOutCreationWithModifierFlags(mouseDown.modifierFlags))
        return radiusCreateWithEvent(mouseDown, view, false);
    return false;
}

std::unique_ptr<CLVMouseTrail> CLVRectangle::firstPointBez(Point point)
{
    bezCreateWithRect({point.x, point.y, 0, 0});
    RectangleCreationPivot &pivot = rectangleCreationPivot();
    pivot.point = point;
    pivot.set = true;
    return nullptr;
}

void CLVRectangle::movePointAtIndexForCreate(Index, Point point)
{
    const Point pivot = pivotFromPoint(point);
    bezCreateWithRect({std::min(pivot.x, point.x), std::min(pivot.y, point.y), std::abs(point.x - pivot.x),
                       std::abs(point.y - pivot.y)});
}

Point CLVRectangle::pivotFromPoint(Point point)
{
    RectangleCreationPivot &pivot = rectangleCreationPivot();
    if (pivot.set)
        return pivot.point;
    if (path().isEmpty())
        return pivot.point;
    // The corner of the outline's bounds that lies farther from the point, axis by axis.
    const Rect bounds = path().bounds();
    pivot.point.x = std::abs(point.x - bounds.minX()) > std::abs(point.x - bounds.maxX()) ? bounds.minX() : bounds.maxX();
    pivot.point.y = std::abs(point.y - bounds.minY()) > std::abs(point.y - bounds.maxY()) ? bounds.minY() : bounds.maxY();
    pivot.set = true;
    return pivot.point;
}

void CLVRectangle::resetCreationPivotForTesting()
{
    rectangleCreationPivot() = {};
}

bool CLVRectangle::lastTwoPointsDistinct() const
{
    const Rect bounds = definingRectValid_ ? definingRect_ : (path().isEmpty() ? kZeroRect : path().bounds());
    return bounds.width() + bounds.height() > 4 * distinctDistance();
}

bool CLVRectangle::radiusCreateWithEvent(const CreationEvent &mouseDown, BezierCreationHost *plainView,
                                         bool uniformConstraint)
{
    if (!plainView)
        return false;
    ShapeCreationHost *view = plainView->asShapeCreationHost();
    std::unique_ptr<CreationEventSource> source = plainView->beginCreationEvents();
    setGraphicDocument(plainView->graphicDocument());

    const Point c = plainView->pointSnap(plainView->convertPointFromWindow(mouseDown.locationInWindow), *this);
    setFirstCreateStep(true);
    setHiddenBounds({c.x, c.y, 0, 0});
    setHiddenBoundsValid(true);
    bezCreateWithRect({c.x, c.y, 0, 0});
    if (view)
        view->checkAndUpdateCursorMark(kRectangleMarkPress, c);

    bool lost = false;
    bool done = !source;
    Point q = c;
    while (!done) {
        std::optional<CreationEvent> event = source->nextEventMatchingMask(kCenterOutCreationEventMask);
        if (!event) {
            lost = true;
            break;
        }
        willChange();
        if (event->type == CreationEventType::LeftMouseDragged || event->type == CreationEventType::FlagsChanged) {
            applyTabletPressure(*this, plainView->documentTablet(), event->pressure);
            q = plainView->pointSnap(plainView->checkEdgesAndGetPointFromEvent(*event), *this);
            if (event->modifierFlags & kShiftKeyModifierFlag)
                q = snapPointTo15Degrees(q, c);
            const Point d = q - c;
            Rect spanned;
            if (uniformConstraint) {
                const double r = std::hypot(d.x, d.y);
                spanned = {c.x - r, c.y - r, 2 * r, 2 * r};
            } else {
                spanned = {c.x - std::abs(d.x), c.y - std::abs(d.y), 2 * std::abs(d.x), 2 * std::abs(d.y)};
            }
            bezCreateWithRect(soundDefiningRect(spanned));
            if (view)
                view->checkAndUpdateCursorMark(kRectangleMarkMouse, q);
        } else if (event->type == CreationEventType::LeftMouseUp) {
            done = true;
        }
        if (plainView->showCursorTape())
            plainView->loadCursorTapePoint(q);
        didChange();
        if (view) {
            const Rect bounds = hiddenBounds();
            view->checkAndUpdateCursorMark(kRectangleMarkTopLeft, {bounds.minX(), bounds.minY()});
            view->checkAndUpdateCursorMark(kRectangleMarkBottomRight, {bounds.maxX(), bounds.maxY()});
        }
    }
    source.reset();
    const bool ok = !lost && lastTwoPointsDistinct();
    setFirstCreateStep(false);
    if (lost)
        return false;
    if (view) {
        view->clearCursorMark(kRectangleMarkTopLeft);
        view->clearCursorMark(kRectangleMarkBottomRight);
        view->clearCursorMark(kRectangleMarkMouse);
        view->checkAndUpdateCursorMark(kRectangleMarkPress, view->currentMouseLocation());
    }
    // Drawn from the centre, it keeps resizing about its centre.
    turnCenterLockOn(*this);
    return ok;
}

} // namespace velloran
