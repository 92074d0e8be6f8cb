// The rounded rectangle: one radius for every corner, its knob, vertex doubling and SVG.
#include "model/shapes/rounded/CLVRoundedRectangle.h"

#include "foundation/NumberText.h"
#include "geometry/CLVBezSegment.h"
#include "model/shapes/ShapeClassNames.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// Has to stay above kBottomRightKnob, since resizeByMovingKnob takes everything up to that knob as
// a bounds drag, and has to match maxKnobIndex in the header.
constexpr Index kRoundedRadiusKnob = 9;

} // namespace

const CLVGraphicClass &CLVRoundedRectangle::staticGraphicClass()
{
    // Built once on first use; its address is what identifies the kind in comparisons. The
    // functions in it ask for staticGraphicClass only when run, after the table is complete.
    static const CLVGraphicClass graphicClass{
        .name = kCLVRoundedRectangleClassName,
        .superclass = &CLVRadiusRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRoundedRectangle>,
        .menuNameKey = "Rounded Rectangle",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVRoundedRectangle>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
        .detailsPage = "RoundRect",
        .detailsPageForSubclasses = true,
    };
    return graphicClass;
}

std::shared_ptr<CLVRoundedRectangle> CLVRoundedRectangle::defaultGraphicWithZone(const Rect &bounds)
{
    // The kind's own table makes only graphics of the kind.
    return std::static_pointer_cast<CLVRoundedRectangle>(staticGraphicClass().defaultGraphicWithZone(bounds));
}

const CLVGraphicClass &CLVRoundedRectangle::graphicClass() const
{
    return staticGraphicClass();
}

// --- knobs -----------------------------------------------------------------------------------------

Point CLVRoundedRectangle::pointForKnob(Index knob)
{
    return knob == kRoundedRadiusKnob ? roundedRectPointForKnob(knob) : graphicPointForKnob(knob);
}

Point CLVRoundedRectangle::roundedRectPointForKnob(Index knob)
{
    const Rect r = hiddenBounds();
    if (knob != kRoundedRadiusKnob)
        return r.origin;
    const double radius = cornerRadius();
    return {r.minX() + radius, r.minY() + radius};
}

Index CLVRoundedRectangle::knobUnderPoint(Point point)
{
    // Tested first so that it wins an overlap: at radius 0 it lies exactly on the top-left corner
    // of the frame.
    if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(kRoundedRadiusKnob)), point))
        return kRoundedRadiusKnob;
    return graphicKnobUnderPoint(point);
}

void CLVRoundedRectangle::drawCornerRadiusHandlesInView(GraphicViewHost *view)
{
    drawHandleAtPoint(pointForKnob(kRoundedRadiusKnob), view, controlHandleColor());
}

Index CLVRoundedRectangle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= kBottomRightKnob) {
        Rect bounds = hiddenBounds();
        const Index held = resizeBounds(bounds, knob, vector, modifierFlags);
        const Rect sound = soundDefiningRect(bounds);
        // The radius is limited against the same corrected frame the outline is built in, and
        // before the build, which reads it. A radius of 20 in a frame of 100 by 30 becomes 15 and
        // is stored, so enlarging the frame later does not bring 20 back.
        setCornerRadius(checkForMaxCornerRadius(cornerRadius(), sound));
        bezCreateWithRect(sound);
        setHiddenBounds(sound);
        setHiddenBoundsValid(true);
        didChange();
        return held;
    }
    const Rect r = hiddenBounds();
    const Point before = pointForKnob(knob);
    const Point moved = before + vector;
    // A move that would leave the frame is dropped whole: radius and outline stay as they are.
    if (!rectContainsPoint(r, moved))
        return knob;
    const double radius = (std::abs(moved.x - r.minX()) + std::abs(moved.y - r.minY())) / 2;
    setCornerRadius(checkForMaxCornerRadius(radius, r));
    bezCreateWithRect(r);
    // Hands back the travel that really happened. In a 100 by 100 frame at the origin with radius
    // 10, a vector of (20, 0) asks for (30, 10); the radius becomes (30 + 10) / 2 = 20, the knob
    // lands on (20, 20) and the vector becomes (10, 10).
    vector = pointForKnob(knob) - before;
    return knob;
}

// --- flips, vertex doubling and SVG ------------------------------------------------------------------

bool CLVRoundedRectangle::acceptsFlipWithFlipSpec(int flipSpec) const
{
    return flipSpec == 3 || flipSpec == 4 || flipSpec == 5 || patternIsOn();
}

const CLVGraphicClass &CLVRoundedRectangle::classWithDoubleVertices() const
{
    return CLVBezier::staticGraphicClass();
}

CLVGraphic::GraphicList CLVRoundedRectangle::doubleVertices()
{
    auto doubled = pathGraphicPointerOf(classWithDoubleVertices().make ? classWithDoubleVertices().make()
                                                                                      : nullptr);
    if (!doubled)
        return {};
    doubled->clvinitWithCLVBez(*this);
    const BezierPath &p = path();
    const Index n = p.elementCount();
    BezierPath d;
    if (n >= 2) {
        CLVBezSegment segment(p, 0);
        d.moveTo(segment.start());
        // Each half of a curve is exactly that half of the undivided cubic: the cubic through
        // four points of the half at its own thirds.
        for (Index i = 0; i + 1 < n && p.elementAt(i + 1) == PathElement::CurveTo; ++i) {
            // Segment i runs from element i to element i + 1, and the loop ends at the first
            // element that is no curve. Four rounded corners give a moveto, 8 curves and a
            // closepath, so i runs from 0 to 7 and 16 curves come out.
            segment.loadFromPath(p, i);
            std::array<Point, 6> at;
            // As used below, at[k] is the curve's point at parameter k / 6: 1 and 2 lie in the
            // first half, 3 is the split, 4 and 5 lie in the second half.
            segment.divideBy(at);
            const CLVBezSegmentPtr first = CLVBezSegment::bezSegmentForStart(segment.start(), at[1], at[2], at[3]);
            d.curveTo(at[3], first->control1(), first->control2());
            const CLVBezSegmentPtr second = CLVBezSegment::bezSegmentForStart(at[3], at[4], at[5], segment.end());
            d.curveTo(segment.end(), second->control1(), second->control2());
        }
    }
    doubled->setBezPath(std::move(d));
    doubled->setGraphicDocument(graphicDocument());
    doubled->invalidateBounds();
    return {doubled};
}

std::optional<CLVXMLElement> CLVRoundedRectangle::svgElement()
{
    if (arrowIsOn())
        return svgRepresentationBezier();
    return svgRepresentationRoundedRect();
}

std::optional<CLVXMLElement> CLVRoundedRectangle::svgRepresentationRoundedRect()
{
    // The plain rectangle's "rect" (the radius rectangle itself writes a path).
    std::optional<CLVXMLElement> element = CLVRectangle::svgElement();
    // The base may give no element or one of another name; that passes through unchanged, as the
    // radii are written on a rect alone.
    if (!element || element->name() != QStringLiteral("rect"))
        return element;
    // An SVG rect has one radius pair for all its corners, so corner 0's radius is written for the
    // whole shape.
    const QString radius = compactNumberString(kExportNumberDigits, cornerRadius());
    element->appendAttribute(QStringLiteral("rx"), radius);
    element->appendAttribute(QStringLiteral("ry"), radius);
    return element;
}

} // namespace velloran
