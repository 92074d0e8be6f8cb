/*
 * Draws a ticker whose ticks follow a numbered style held in pattern_, and lets the user change
 * that style by dragging a knob along the first interval. The base ticker supplies start, end,
 * interval, height, offset and phase, and pattern_ turns them into the tick path and the hit test.
 * A drag runs from resizeByMovingKnob through setTickStyleWithInterval into pattern_, and
 * styleSpotFraction turns the style back into a place, so the knob jumps between fixed spots. The
 * spot and band tables must therefore agree.
 */
#include "model/guides/CLVPatternTicker.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/gridshapes/CLVGridShape.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/line/CLVLine.h"
#include "platform/GraphicsContext.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The key is part of the stored form: under another name, patterns already saved would no longer
// be found on loading.
constexpr char kTickPatternTickerKey[] = "TickPatternTicker";
// The theme's colour of the tick style knob ("CLV_Tick_Pattern_Adjust").
constexpr Index kThemeTickPatternAdjustColor = 22;
// At or below this interval a knob drag is refused, as it would divide by almost nothing.
constexpr double kPatternTickerMinInterval = 0.0001;
constexpr double kPatternTickerNoControllerMinLineWidth = 0.5;

// Each style's spot along the first interval; the "Major Only" style without ticks (12) last.
constexpr std::array<double, 13> kStyleSpots = {0.6, 0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1, 0.72, 0.65, 0.75};

// A fraction strictly greater than above takes the style, unless an earlier band has taken it; the
// table must therefore run from high to low. Style 12 has a spot but no band, so dragging never
// sets it.
struct StyleBand {
    double above;
    std::int32_t style;
};
// The styles by the bands of the fraction, tested in this order.
constexpr std::array<StyleBand, 11> kStyleBands = {{{0.72, 10}, {0.65, 11}, {0.6, 0}, {0.5, 1}, {0.45, 2}, {0.4, 3},
                                                    {0.35, 4}, {0.3, 5}, {0.25, 6}, {0.2, 7}, {0.15, 8}}};

} // namespace

CLVPatternTicker::CLVPatternTicker()
{
    pattern_.setTickPatternStyle(0);
}

const CLVGraphicClass &CLVPatternTicker::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPatternTickerClassName,
        .superclass = &CLVTicker::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPatternTicker>,
        .menuNameKey = "Tick Pattern",
        .makeDefault = [](const Rect &bounds) { return CLVLine::defaultLineWithBounds(staticGraphicClass(), bounds); },
        .creationCursor = &CLVLine::creationCursorWithModifierFlags,
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPatternTicker::graphicClass() const
{
    return staticGraphicClass();
}

// The base copies its own state and only the pattern is added here, so a new member that belongs
// to the drawing needs its own line.
std::shared_ptr<CLVGraphic> CLVPatternTicker::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVTicker::copyWithZone();
    if (auto *ticker = graphicOfKind<CLVPatternTicker>(copy.get()))
        ticker->pattern_ = pattern_;
    return copy;
}

// A style outside 0 to 12 answers 0, which puts the knob's foot on the start point.
double CLVPatternTicker::styleSpotFraction() const
{
    const std::int32_t style = pattern_.tickPatternStyle();
    return style >= 0 && style < static_cast<std::int32_t>(kStyleSpots.size()) ? kStyleSpots[static_cast<std::size_t>(style)] : 0;
}

void CLVPatternTicker::setTickStyleWithInterval(double fraction)
{
    // The small addition lifts a fraction lying exactly on a spot over its own strict limit: 0.5
    // becomes 0.505 and gives style 1 again, while 0.596 becomes 0.601 and already gives style 0.
    const double f = fraction + 0.005;
    // Holds when no band matches, so a drag beyond the low end, even to a negative fraction, stops
    // at style 9.
    std::int32_t style = 9;
    for (const StyleBand &band : kStyleBands) {
        if (f > band.above) {
            style = band.style;
            break;
        }
    }
    pattern_.setTickPatternStyle(style);
}

// The point on the ticker's line below the knob. With start (100, 50), direction (1, 0), interval
// 40 and style 1 it is 0.5 * 40 = 20 along, at (120, 50).
Point CLVPatternTicker::tickStyleKnobPoint() const
{
    const Point s = startPointTicker();
    const Point u = tickerAlong(tickerAngle());
    const double along = styleSpotFraction() * intervalTicker();
    return {s.x + along * u.x, s.y + along * u.y};
}

// Lifts the knob from the line by the tick height. Drawing, hit tests and selected bounds all
// build it here, so they agree on its place.
BezierPath CLVPatternTicker::tickStyleKnobPath() const
{
    const double a = tickerAngle();
    const Point n = tickerAcross(a);
    const Point k = tickStyleKnobPoint();
    const DocumentControllerHost *controller = graphicController();
    const double h = controller ? controller->graphicHalfHandleWidth() : 4;
    return gridKnobPath({k.x + tickHeight() * n.x, k.y + tickHeight() * n.y}, a + kPi / 2, h);
}

std::optional<BezierPath> CLVPatternTicker::bezPathForDrawing()
{
    BezierPath ticks;
    pattern_.appendTicksToBezier(ticks, startPointTicker(), endPointTicker(), intervalTicker(), tickHeight(), tickOffset(),
                                 tickPhaseFraction());
    // Without a style the ticks are returned with the path's own line settings.
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle()) {
        const DocumentControllerHost *controller = graphicController();
        style->applyStyleToBezier(ticks, controller ? controller->minLineWidth() : kPatternTickerNoControllerMinLineWidth);
    }
    return ticks;
}

Rect CLVPatternTicker::generateSelectedBounds()
{
    const Rect bounds = CLVTicker::generateSelectedBounds();
    // Cached so that moveBoundsWithVector can shift it along with the other bounds instead of
    // building the knob again.
    tickStyleRect_ = tickStyleKnobPath().bounds();
    return rectUnion(bounds, tickStyleRect_);
}

void CLVPatternTicker::moveBoundsWithVector(double dx, double dy)
{
    CLVTicker::moveBoundsWithVector(dx, dy);
    tickStyleRect_ = rectOffset(tickStyleRect_, dx, dy);
}

void CLVPatternTicker::drawHandlesInView(GraphicViewHost *view)
{
    CLVTicker::drawHandlesInView(view);
    GraphicsContext *context = GraphicsContext::current();
    if (!context || matchedGroupNested())
        return;
    // The knob and its slider bar along the first interval, just under the tick height.
    const double a = tickerAngle();
    const Point u = tickerAlong(a);
    const Point n = tickerAcross(a);
    const Point s = startPointTicker();
    const DocumentControllerHost *controller = graphicController();
    const double h = controller ? controller->graphicHalfHandleWidth() : 4;
    const double interval = intervalTicker();
    // The bar is h / 2 thick with its far edge at the tick height, and runs from 0.05 to 0.75 of
    // the interval, which takes in the spots from 0.1 to 0.75.
    const double lift = tickHeight() - h / 2;
    BezierPath bar;
    const Point start{s.x + 0.05 * interval * u.x + lift * n.x, s.y + 0.05 * interval * u.y + lift * n.y};
    bar.moveTo(start);
    bar.lineTo({start.x + 0.7 * interval * u.x, start.y + 0.7 * interval * u.y});
    bar.lineTo({start.x + 0.7 * interval * u.x + h / 2 * n.x, start.y + 0.7 * interval * u.y + h / 2 * n.y});
    bar.lineTo({start.x + h / 2 * n.x, start.y + h / 2 * n.y});
    bar.closePath();
    bar.appendPath(tickStyleKnobPath());
    context->setFillColor(documentServices().theme.color(kThemeTickPatternAdjustColor, controller ? controller->windowIsMain() : true));
    context->fillPath(bar);
}

Index CLVPatternTicker::knobUnderPoint(Point point)
{
    // The base ticker's knobs win where they overlap the style knob.
    if (const Index knob = CLVTicker::knobUnderPoint(point); knob != kNoKnob)
        return knob;
    return rectContainsPoint(tickStyleKnobPath().bounds(), point) ? tickStyleKnob() : kNoKnob;
}

bool CLVPatternTicker::graphicHitPoint(Point point, double tolerance)
{
    if (CLVTicker::graphicHitPoint(point, tolerance))
        return true;
    // The knob counts as part of the graphic only while selected; the negative inset grows its box
    // by the tolerance.
    if (selected() && rectContainsPoint(rectInset(tickStyleKnobPath().bounds(), -tolerance, -tolerance), point))
        return true;
    return pattern_.graphicIsUnderPoint(point, tolerance, startPointTicker(), endPointTicker(), intervalTicker(),
                                        tickHeight(), tickOffset(), tickPhaseFraction());
}

Index CLVPatternTicker::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != tickStyleKnob())
        return CLVTicker::resizeByMovingKnob(knob, vector, modifierFlags);
    const double interval = intervalTicker();
    if (interval <= kPatternTickerMinInterval) {
        // Tells the caller that nothing moved, while the knob stays the one being dragged.
        vector = {0, 0};
        return knob;
    }
    // Must be read before the style changes, since the knob's place follows from the style.
    const Point before = tickStyleKnobPoint();
    const Point u = tickerAlong(tickerAngle());
    // Only the part of the drag along the ticker counts. With interval 40 and style 1, a drag of 5
    // gives 5 / 40 + 0.5 = 0.625, which selects style 0 at spot 0.6.
    setTickStyleWithInterval((vector.x * u.x + vector.y * u.y) / interval + styleSpotFraction());
    const Point after = tickStyleKnobPoint();
    // Hands back the distance the knob really jumped: 4 in that example, and zero when the drag
    // was too short to change the style.
    vector = {after.x - before.x, after.y - before.y};
    invalidateBounds();
    return knob;
}

bool CLVPatternTicker::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // Compares the class object itself, so classes derived from the line are refused.
    return &graphicClass == &CLVLine::staticGraphicClass();
}

CLVGraphic::GraphicList CLVPatternTicker::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass != &CLVLine::staticGraphicClass())
        return {};
    const std::optional<BezierPath> ticks = bezPathForDrawing();
    if (!ticks)
        return {};
    // The lines come from the drawn tick path, so they match the current style; a failed split
    // gives an empty list.
    return individualLinesWithBezier(*ticks).value_or(GraphicList{});
}

PlistDictionary CLVPatternTicker::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary dictionary = CLVTicker::propertyListWith(writing);
    dictionary.insert(QString::fromLatin1(kTickPatternTickerKey), PlistValue(pattern_.propertyListRepresentation()));
    return dictionary;
}

void CLVPatternTicker::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVTicker::loadPropertyListRepresentation(propertyList);
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kTickPatternTickerKey));
    // Anything but a dictionary under the key leaves the pattern as it was, which is style 0 in a
    // newly made ticker.
    if (stored.isDictionary())
        pattern_.loadPropertyListRepresentation(stored.toDictionary());
}

} // namespace velloran
