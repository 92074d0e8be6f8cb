// Creating a rectangle: from corner to corner through the polyline steps, where the rectangle
// spans itself between the press point and the mouse, or from the centre out in steps of its
// own. The creation mode and Option at the press choose between them.
#include "model/shapes/CLVRectangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "model/shapes/ShapeCreationHost.h"
#include "model/shapes/ShapeLocks.h"
#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

namespace {

// The creation pivot, shared by every rectangle and subclass: set at each box creation's press
// and kept for the life of the process. Creation runs on the main thread.
struct RectangleCreationPivot {
    Point point;
    bool set = false;
};

RectangleCreationPivot &rectangleCreationPivot()
{
    static RectangleCreationPivot pivot;
    return pivot;
}

} // namespace

bool CLVRectangle::centerOutCreationWithModifierFlags(const DocumentServices &services, std::uint64_t modifierFlags)
{
    const std::int32_t mode = shapeCircleAndSquareCreate(services);
    const bool option = (modifierFlags & kOptionKeyModifierFlag) != 0;
    if (option)
        return mode != static_cast<std::int32_t>(CircleAndSquareCreate::CenterOutCreate);
    return mode != static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
}

CursorKind CLVRectangle::creationCursorWithModifierFlags(const DocumentServices &services, std::uint64_t modifierFlags)
{
    const std::int32_t mode = shapeCircleAndSquareCreate(services);
    const bool option = (modifierFlags & kOptionKeyModifierFlag) != 0;
    const bool centerOut = (mode == static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate) && option)
                           || (mode == static_cast<std::int32_t>(CircleAndSquareCreate::CenterOutCreate) && !option);
    return centerOut ? CursorKind::CenterCreate : CLVGraphic::creationCursorWithModifierFlags(services, 0);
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

bool CLVRectangle::lastTwoPointsDistinct() const
{
    const Rect bounds = definingRectValid_ ? definingRect_ : (path().isEmpty() ? kZeroRect : path().bounds());
    return bounds.width() + bounds.height() > 4 * distinctDistance();
}

void CLVRectangle::beginRadiusCreation(CLVDocument *document, Point center)
{
    setGraphicDocument(document);
    setFirstCreateStep(true);
    setHiddenBounds({center.x, center.y, 0, 0});
    setHiddenBoundsValid(true);
    bezCreateWithRect({center.x, center.y, 0, 0});
}

Rect CLVRectangle::radiusCreationRect(Point center, Point point, bool uniformConstraint)
{
    const Point d = point - center;
    if (uniformConstraint) {
        const double r = std::hypot(d.x, d.y);
        return {center.x - r, center.y - r, 2 * r, 2 * r};
    }
    return {center.x - std::abs(d.x), center.y - std::abs(d.y), 2 * std::abs(d.x), 2 * std::abs(d.y)};
}

void CLVRectangle::radiusCreationTo(Point center, Point point, bool uniformConstraint)
{
    willChange();
    bezCreateWithRect(soundDefiningRect(radiusCreationRect(center, point, uniformConstraint)));
    didChange();
}

bool CLVRectangle::endRadiusCreation(bool lost)
{
    const bool ok = !lost && lastTwoPointsDistinct();
    setFirstCreateStep(false);
    if (lost)
        return false;
    // Drawn from the centre, it keeps resizing about its centre.
    turnCenterLockOn(*this);
    return ok;
}

} // namespace velloran
