// The ticker's parameters, its dictionary, the band its ticks occupy and its transform.
#include "model/guides/CLVTicker.h"

#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// An interval this small in magnitude does not follow a transform.
constexpr double kTickerTransformMinInterval = 5e-5;

// A stored parameter read as a number; none when the key is missing or the value is no finite
// number, so that the value of a new ticker stays.
std::optional<double> tickerStoredNumber(const PlistDictionary &propertyList, const char *key)
{
    const PlistValue &value = propertyList.value(QString::fromLatin1(key));
    if (value.isNone())
        return std::nullopt;
    // A stored text such as "nan" or an overflowing number is turned away here, so the range
    // checks in the loader only ever compare finite values.
    const double number = plistDoubleValue(value);
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace

// The descriptor is a function-local static, built on the first call and shared afterwards, so
// references and pointers to it stay valid, as conversionClassForRotation needs of the line's.
const CLVGraphicClass &CLVTicker::staticGraphicClass()
{
    // The base answers the line's menu name; the pattern ticker has its own.
    static const CLVGraphicClass graphicClass{
        .name = kCLVTickerClassName,
        .superclass = &CLVLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVTicker>,
        .menuNameKey = "Line",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVTicker::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVTicker::copyWithZone() const
{
    // The line's copy comes first and the five parameters are then added to it. The handle
    // rectangles are not carried over here; generateSelectedBounds fills them for the copy.
    std::shared_ptr<CLVGraphic> copy = CLVLine::copyWithZone();
    if (auto *ticker = graphicOfKind<CLVTicker>(copy.get())) {
        ticker->intervalTicker_ = intervalTicker_;
        ticker->tickHeight_ = tickHeight_;
        ticker->tickOffset_ = tickOffset_;
        ticker->tickPhaseFraction_ = tickPhaseFraction_;
        ticker->tickOrient_ = tickOrient_;
    }
    return copy;
}

double CLVTicker::tickerNumber(Number which) const
{
    switch (which) {
    case Number::Interval:
        return intervalTicker_;
    case Number::Height:
        return tickHeight_;
    case Number::Offset:
        return tickOffset_;
    case Number::Phase:
        return tickPhaseFraction_;
    }
    // Reached only by a value outside the four cases. The orientation has no case, so it is set
    // through its own accessor.
    return 0;
}

// Stores the number as given. The caller keeps the interval above 0, the height at or above 0 and
// the offset at or below 0, as the loader and the drags do.
void CLVTicker::setTickerNumber(Number which, double value)
{
    switch (which) {
    case Number::Interval:
        intervalTicker_ = value;
        break;
    case Number::Height:
        tickHeight_ = value;
        break;
    case Number::Offset:
        tickOffset_ = value;
        break;
    case Number::Phase:
        tickPhaseFraction_ = value;
        break;
    }
}

double CLVTicker::tickerAngle() const
{
    return angleBetweenPoints(startPointTicker(), endPointTicker());
}

Point CLVTicker::tickerAlong(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// The quarter turn is added to the angle. For a line running right, angle 0 gives about (0, 1),
// which is down on the flipped canvas; a positive height therefore lies on that side and a
// negative offset on the other.
Point CLVTicker::tickerAcross(double angle)
{
    const double phi = normalizeAngle(angle + kPi / 2);
    return {std::cos(phi), std::sin(phi)};
}

// With a width of 0 the handle pentagons collapse to points, and the interval drag has no floor
// above 0.
double CLVTicker::tickerHalfHandleWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

PlistDictionary CLVTicker::propertyListWith(const ArchiveWriting &writing)
{
    // The line writes its own entries first; the ticker adds its five numbers to the same
    // dictionary under the keys the loader reads.
    PlistDictionary dictionary = CLVLine::propertyListWith(writing);
    const int digits = writing.digits;
    auto store = [&](const char *key, double value) {
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(compactNumberString(digits, value)));
    };
    store(kTickOrientRadiansKey, tickOrient_);
    store(kIntervalTickerKey, intervalTicker_);
    store(kTickHeightKey, tickHeight_);
    store(kTickOffsetKey, tickOffset_);
    store(kTickPhaseKey, tickPhaseFraction_);
    return dictionary;
}

void CLVTicker::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVLine::loadPropertyListRepresentation(propertyList);
    // A missing or non-finite entry leaves the member as it is, so each parameter falls back
    // separately.
    if (const std::optional<double> orient = tickerStoredNumber(propertyList, kTickOrientRadiansKey))
        tickOrient_ = *orient;
    // An interval that is not positive would make the ticks' walk divide by zero or never end.
    if (const std::optional<double> interval = tickerStoredNumber(propertyList, kIntervalTickerKey); interval && *interval > 0)
        intervalTicker_ = *interval;
    // Clamped as the drags clamp them, so that the band of the ticks holds the line.
    if (const std::optional<double> height = tickerStoredNumber(propertyList, kTickHeightKey))
        tickHeight_ = std::max(0.0, *height);
    // A stored offset of 5 becomes 0, while -5 is kept.
    if (const std::optional<double> offset = tickerStoredNumber(propertyList, kTickOffsetKey))
        tickOffset_ = std::min(0.0, *offset);
    if (const std::optional<double> phase = tickerStoredNumber(propertyList, kTickPhaseKey))
        tickPhaseFraction_ = *phase;
}

// Joins the band's four corners. With S (0, 0), E (100, 0), height 12 and offset -4, the box runs
// from x 0 to 100 and y -4 to 12. On a slanted line it is the upright box around the tilted band.
Rect CLVTicker::generateHiddenBounds()
{
    const Point s = startPointTicker();
    const Point e = endPointTicker();
    const Point n = tickerAcross(tickerAngle());
    // Starts as an empty rectangle on the first corner; starting from a default one would pull the
    // canvas origin into the bounds.
    Rect bounds{s + tickHeight_ * n, kZeroSize};
    bounds = rectIncludingPoint(bounds, s + tickOffset_ * n);
    bounds = rectIncludingPoint(bounds, e + tickHeight_ * n);
    bounds = rectIncludingPoint(bounds, e + tickOffset_ * n);
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVTicker::generateSelectedBounds()
{
    Rect bounds = CLVLine::generateSelectedBounds();
    const Point s = startPointTicker();
    const double angle = tickerAngle();
    const double d = tickerHalfHandleWidth();
    // Each call both widens the bounds and stores the handle's hit rectangle, so knobUnderPoint
    // and graphicHitPoint depend on this pass having run since the last change of geometry.
    for (TickerHandle handle : {TickerHandle::Height, TickerHandle::Offset, TickerHandle::Interval, TickerHandle::Phase})
        appendHandleBounds(handle, bounds, s, angle, d);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

void CLVTicker::moveBoundsWithVector(double dx, double dy)
{
    CLVLine::moveBoundsWithVector(dx, dy);
    // The stored hit rectangles travel with the graphic, so the handles can be hit after a move
    // without rebuilding the selected bounds.
    for (Rect &rect : handleRects_)
        rect = rectOffset(rect, dx, dy);
}

void CLVTicker::transformGraphic(const CLVAffineTrans &transform)
{
    const Point s = startPointTicker();
    const double angle = tickerAngle();
    // Lengths are measured from the mapped start, which cancels any translation. Scaling a
    // horizontal line by 2 in x and 3 in y turns interval 72 into 144, height 12 into 36 and
    // offset -4 into -12.
    const Point mappedStart = transform.transformPoint(s);
    if (std::fabs(intervalTicker_) > kTickerTransformMinInterval)
        intervalTicker_ = distanceBetweenPoints(mappedStart, transform.transformPoint(s + intervalTicker_ * tickerAlong(angle)));
    // This is the direction opposite to tickerAcross. An affine map stretches opposite directions
    // equally, so the distances come out the same.
    const double back = angle - kPi / 2;
    const Point m{std::cos(back), std::sin(back)};
    tickHeight_ = distanceBetweenPoints(mappedStart, transform.transformPoint(s + tickHeight_ * m));
    // A distance has no sign, so the minus puts the offset back on its own side of the line.
    tickOffset_ = -distanceBetweenPoints(mappedStart, transform.transformPoint(s + tickOffset_ * m));
    // Must come last: the start point and angle used above are those of the line before the
    // transform.
    CLVLine::transformGraphic(transform);
}

std::optional<BezierPath> CLVTicker::flowAroundPathFilled(bool *filled)
{
    if (filled)
        *filled = false;
    // No path is returned, and the flag is cleared only when the caller passed one.
    return std::nullopt;
}

// The ticker refuses rotation as it stands, and the class named for that case is the plain line.
const CLVGraphicClass *CLVTicker::conversionClassForRotation() const
{
    return &CLVLine::staticGraphicClass();
}

} // namespace velloran
