// The regular polygon drawn out with the mouse, moved and transformed: its parameters follow
// every change of its outline, so that rebuilding the outline from them never moves it back.
#include "model/shapes/arcs/CLVEquilateralPolygon.h"

#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/path/CLVBezier.h"
#include "platform/EventTracking.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// A polygon drawn out smaller than this many distinct distances is dropped.
constexpr double kDistinctRadiusFactor = 4;

// The drag's events: release, drags, keys and modifier changes.
constexpr std::uint32_t kPolygonCreationEventMask
    = creationEventMask(CreationEventType::LeftMouseUp) | creationEventMask(CreationEventType::LeftMouseDragged)
      | creationEventMask(CreationEventType::KeyDown) | creationEventMask(CreationEventType::FlagsChanged);

// Keys typed while drawing set the count: a digit 3-9 that count; 1 or 2 wait for a second
// digit (10-29); Command with a digit 30-39, Control with a digit 40-49.
struct PolygonCountKeys {
    int pending = -1;

    // The count the key sets; none when it sets none.
    std::optional<Index> take(const CreationEvent &event)
    {
        const QString &characters = event.charactersIgnoringModifiers;
        if (characters.isEmpty()) {
            pending = -1;
            return std::nullopt;
        }
        const char16_t key = characters.front().unicode();
        const bool digit = key >= u'0' && key <= u'9';
        const bool command = event.modifierFlags & kCommandKeyModifierFlag;
        const bool control = event.modifierFlags & kControlKeyModifierFlag;
        // Only digits count with Command or Control: another key there is a command, not a count.
        if (digit && (key >= u'3' || pending >= 0 || command || control)) {
            Index count = 0;
            if (command)
                count = Index(key) - 18;
            else if (control)
                count = Index(key) - 8;
            else if (pending < 0)
                count = Index(key) - 48;
            else
                count = Index(pending) * 10 + Index(key) - 48;
            pending = -1;
            return count;
        }
        pending = digit ? int(key - u'0') : -1;
        return std::nullopt;
    }
};

} // namespace

bool CLVEquilateralPolygon::createWithEvent(const TrackedMouseEvent &mouseDown, GraphicViewHost *view)
{
    BezierCreationHost *host = view ? view->asBezierCreationHost() : nullptr;
    if (!host)
        return CLVPolygon::createWithEvent(mouseDown, view);
    return createFromCenterWithHost(mouseDown.locationInWindow, *host);
}

bool CLVEquilateralPolygon::createFromCenterWithHost(Point pressInWindow, BezierCreationHost &hostRef)
{
    BezierCreationHost *host = &hostRef;
    if (host->graphicDocument())
        setGraphicDocument(host->graphicDocument());
    center_ = host->pointSnap(host->convertPointFromWindow(pressInWindow), *this);
    radius_ = 0;
    insideRadius_ = 0;
    startAngle_ = 0;
    setSidesStellate(creationSidesStellate());
    setHiddenBounds({center_.x, center_.y, 0, 0});
    setHiddenBoundsValid(true);
    bezCreate();
    host->checkAndUpdateCursor(center_);

    PolygonCountKeys keys;
    Point current = center_;
    // A view that cannot track the mouse ends the drag at the press.
    std::unique_ptr<CreationEventSource> source = host->beginCreationEvents();
    while (source) {
        const std::optional<CreationEvent> event = source->nextEventMatchingMask(kPolygonCreationEventMask);
        if (!event)
            break;
        willChange();
        if (event->type == CreationEventType::LeftMouseDragged) {
            applyTabletPressure(*this, host->documentTablet(), event->pressure);
            current = host->pointSnap(host->checkEdgesAndGetPointFromEvent(*event), *this);
            if (event->modifierFlags & kShiftKeyModifierFlag)
                current = snapPointTo15Degrees(current, center_);
            startAngle_ = angleOfVector(current.x - center_.x, current.y - center_.y);
            radius_ = pointDistance(center_, current);
            insideRadius_ = radius_ / 2;
            bezCreate();
        } else if (event->type == CreationEventType::KeyDown) {
            const bool resetsPressure = event->charactersIgnoringModifiers == QString(QChar(kCreationResetPressureKey));
            if (resetsPressure) {
                if (CreationTablet *tablet = host->documentTablet())
                    tablet->resetMaxPressure();
            } else if (const std::optional<Index> count = keys.take(*event);
                       count && *count >= kEquilateralPolygonMinimumSides) {
                setSidesStellate(*count);
                bezCreate();
            }
        }
        if (host->showCursorTape())
            host->loadCursorTapePoint(current);
        host->checkAndUpdateCursor(current);
        didChange();
        if (event->type == CreationEventType::LeftMouseUp)
            break;
    }
    source.reset();
    return lastTwoPointsDistinct();
}

bool CLVEquilateralPolygon::lastTwoPointsDistinct() const
{
    return radius_ > kDistinctRadiusFactor * distinctDistance();
}

void CLVEquilateralPolygon::moveBy(double dx, double dy)
{
    center_ = {center_.x + dx, center_.y + dy};
    CLVPolygon::moveBy(dx, dy);
}

void CLVEquilateralPolygon::transformGraphic(const CLVAffineTrans &transform)
{
    const Point firstVertex = transform.transformPoint(apexEPoly(0));
    const Point center = transform.transformPoint(center_);
    const double scale = std::sqrt(std::fabs(transform.m11 * transform.m22 - transform.m12 * transform.m21));
    center_ = center;
    radius_ = pointDistance(center, firstVertex);
    insideRadius_ *= scale;
    startAngle_ = angleOfVector(firstVertex.x - center.x, firstVertex.y - center.y);
    CLVPolygon::transformGraphic(transform);
    bezCreate();
}

const CLVGraphicClass *CLVEquilateralPolygon::conversionClassForScaling() const
{
    return &CLVBezier::staticGraphicClass();
}

} // namespace velloran
