/*
 * Builds a regular polygon whose sides are cubics shaped by one shared pair of controls, and lets
 * those controls and the vertices be dragged. A drag enters at resizeByMovingKnob, which offers
 * the knob to the handles first and then to the vertices. For a handle, the dragged point becomes
 * an angle and a radius fraction, bezCreate rebuilds the outline from them, and the vector goes
 * back as the movement that really took place. The smooth variant shifts handle 1 to the next side
 * and overrides both handle drags so that each also repositions the other handle.
 */
#include "model/shapes/stellate/CLVFreeEPoly.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/shapes/stellate/StellateParameterNames.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kFreeAngle1Key[] = "Angle1FreeStellate";
constexpr char kFreeRadius1Key[] = "Radius1FreeStellate";
constexpr char kFreeAngle2Key[] = "Angle2FreeStellate";
constexpr char kFreeRadius2Key[] = "Radius2FreeStellate";

// One cubic a side, built from the one stored count.
std::uint64_t freePolygonStoredElements(const PlistDictionary &propertyList)
{
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined. NaN fails the comparisons and gives 0, and a fractional count such as 5.7 is
    // cut to 5.
    const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
    return sides && *sides <= double(kStellateMaximumStoredSides) && *sides >= kEquilateralPolygonMinimumSides
        ? static_cast<std::uint64_t>(*sides)
        : 0;
}

} // namespace

Point pointOppositeThrough(Point pivot, Point away, double distance)
{
    const double length = pointDistance(pivot, away);
    if (length <= 0)
        return pivot;
    // With pivot (0, 0), away (3, 4) and distance 10 the length is 5, so the result is (-6, -8).
    return {pivot.x - (away.x - pivot.x) / length * distance, pivot.y - (away.y - pivot.y) / length * distance};
}

CLVFreeEPoly::CLVFreeEPoly() = default;

// The four fractions start from their member initialisers here; they are not read from the source,
// even when it is a free polygon itself.
CLVFreeEPoly::CLVFreeEPoly(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

const CLVGraphicClass &CLVFreeEPoly::staticGraphicClass()
{
    // Built once, on the first call. The makeDefault lambda calls staticGraphicClass again, so it
    // must not run until this initialiser has finished.
    static const CLVGraphicClass graphicClass{
        .name = "CLVFreeEPoly",
        .superclass = &CLVEquilateralPolygon::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreeEPoly>,
        .menuNameKey = "Free Equilateral Polygon",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVFreeEPoly>(source);
        },
        .createsByDragging = true,
        .storedPathElements = freePolygonStoredElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreeEPoly::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVFreeEPoly::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVEquilateralPolygon::copyWithZone();
    if (auto *free = graphicOfKind<CLVFreeEPoly>(copy.get())) {
        free->c1Angle_ = c1Angle_;
        free->c2Angle_ = c2Angle_;
        free->c1Radius_ = c1Radius_;
        free->c2Radius_ = c2Radius_;
        // Assigning the fractions does not touch the path, so it is rebuilt here. The call is
        // virtual: when the copy is a star, the star's own builder runs.
        free->bezCreate();
    }
    return copy;
}

double CLVFreeEPoly::periodStellate() const
{
    // Five sides give about 1.2566 radians. The 0 doubles as the mark for "no count" that
    // fractionsFromPoint tests before dividing.
    return sidesStellate() > 0 ? kTwoPi / double(sidesStellate()) : 0;
}

Point CLVFreeEPoly::controlPointWithAngleFraction(double angleFraction, double radiusFraction) const
{
    // The angle fraction is not limited to 0..1; adding 1 lands on the next side. For n = 4, start
    // angle 0, outer radius 100 and fractions 0.5 and 0.8, the point is about (56.6, 56.6) from
    // the centre.
    const double a = normalizeAngle(startAngleStellate() + periodStellate() * angleFraction);
    const double r = radiusStellate() * radiusFraction;
    return {centerStellate().x + r * std::cos(a), centerStellate().y + r * std::sin(a)};
}

void CLVFreeEPoly::bezCreate()
{
    BezierPath &p = bezPath();
    // Clearing comes before the count test, so a polygon that drops below the minimum loses its
    // old outline.
    p.removeAllPoints();
    const Index n = sidesStellate();
    if (n < kEquilateralPolygonMinimumSides)
        return;
    const Point c = centerStellate();
    const double R = radiusStellate();
    const double period = periodStellate();
    const auto at = [c](double radius, double angle) {
        return Point{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
    };
    // For n = 5 this reserves 8 elements and 17 points. The move and five curves take 6 and 16,
    // and the rest is spare for closing.
    p.reserveElements(n + 3, 3 * n + 2);
    p.moveTo(apexEPoly(0));
    double e = startAngleStellate();
    for (Index k = 1; k <= n; ++k) {
        // The angle e is where the current side starts. The second angle is stepped from the first
        // but amounts to e + c2Angle_ * period. With n = 4, start 0 and the default fractions,
        // side 0 has its controls at 30 and 60 degrees and side 1 at 120 and 150.
        const double q1 = normalizeAngle(e + c1Angle_ * period);
        const double q2 = normalizeAngle(q1 + (c2Angle_ - c1Angle_) * period);
        p.curveTo(apexEPoly(k), at(R * c1Radius_, q1), at(R * c2Radius_, q2));
        e = normalizeAngle(e + period);
    }
    closeStellateOutline();
}

Point CLVFreeEPoly::control1HandlePoint() const
{
    return controlPointWithAngleFraction(c1Angle_, c1Radius_);
}

Point CLVFreeEPoly::control2HandlePoint() const
{
    return controlPointWithAngleFraction(c2Angle_, c2Radius_);
}

std::optional<Point> CLVFreeEPoly::controlKnobPoint(Index knob) const
{
    if (knob == control1Knob())
        return control1HandlePoint();
    if (knob == control2Knob())
        return control2HandlePoint();
    return std::nullopt;
}

Point CLVFreeEPoly::pointForKnob(Index knob)
{
    if (const std::optional<Point> control = controlKnobPoint(knob))
        return *control;
    return apexEPoly(knob - firstVertexKnob());
}

Index CLVFreeEPoly::checkKnob(Index knob, Point point)
{
    // Knob 0 stands for a miss, so no real knob may be numbered 0.
    return rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point) ? knob : 0;
}

Index CLVFreeEPoly::knobUnderPoint(Point point)
{
    // Handles are tried before vertices, so a handle lying over a vertex can still be picked up.
    for (const Index knob : controlKnobs()) {
        if (checkKnob(knob, point))
            return knob;
    }
    const Index first = firstVertexKnob();
    for (Index knob = first; knob < first + vertexKnobCount(); ++knob) {
        if (checkKnob(knob, point))
            return knob;
    }
    return 0;
}

bool CLVFreeEPoly::resizeControlKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == control1Knob())
        resizeControl1KnobByVector(vector, modifierFlags);
    else if (knob == control2Knob())
        resizeControl2KnobByVector(vector, modifierFlags);
    else
        return false;
    // True means that the knob was a handle, not that it moved. A refused drag has zeroed the
    // vector and still ends here, which keeps the caller from trying the vertices.
    return true;
}

Index CLVFreeEPoly::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (resizeControlKnob(knob, vector, modifierFlags))
        return knob;
    const Index first = firstVertexKnob();
    if (knob < first || knob >= first + vertexKnobCount()) {
        vector = {0, 0};
        return knob;
    }
    const Point before = pointForKnob(knob);
    moveVertexKnobTo(knob, snappedKnobTarget(knob, vector), modifierFlags);
    bezCreate();
    // Snapping can make the vertex land elsewhere than the vector asked, so the movement is
    // measured from the rebuilt shape.
    vector = pointForKnob(knob) - before;
    return knob;
}

bool CLVFreeEPoly::fractionsFromPoint(Point point, Point center, double reference, double &angleFraction,
                                      double &radiusFraction) const
{
    const double period = periodStellate();
    // Fractions of a vanished radius or period are not numbers.
    if (!(radiusStellate() > 0) || !(period > 0) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    radiusFraction = std::clamp(pointDistance(center, point) / radiusStellate(), 0.0, kFreeStellateMaxRadiusFraction);
    // The angle is folded to half a turn either way before the division. A turn of 330 degrees
    // becomes -30, which for n = 4 is stored as -1/3 rather than 3 2/3.
    double turn = angleDifference(angleBetweenPoints(center, point), reference);
    if (turn > kPi)
        turn -= kTwoPi;
    angleFraction = turn / period;
    return true;
}

bool CLVFreeEPoly::positionControl1KnobByVector(Point vector)
{
    // Handle point, centre and reference angle are all virtual and must agree with one another.
    // The smooth polygon shifts both point and angle by one period, so a handle drawn at 1.5
    // periods is still stored as 0.5.
    return fractionsFromPoint(control1HandlePoint() + vector, control1RefCenter(), control1RefAngle(), c1Angle_, c1Radius_);
}

bool CLVFreeEPoly::positionControl2KnobByVector(Point vector)
{
    return fractionsFromPoint(control2HandlePoint() + vector, control2RefCenter(), control2RefAngle(), c2Angle_, c2Radius_);
}

void CLVFreeEPoly::resizeControl1KnobByVector(Point &vector, std::uint64_t)
{
    const Point before = control1HandlePoint();
    if (!positionControl1KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    bezCreate();
    didChange();
    // The radius limit can shorten the drag: with outer radius 100, a handle pulled 700 from the
    // centre stops at 500, and the vector reports the shorter way.
    vector = control1HandlePoint() - before;
}

void CLVFreeEPoly::resizeControl2KnobByVector(Point &vector, std::uint64_t)
{
    const Point before = control2HandlePoint();
    if (!positionControl2KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    bezCreate();
    didChange();
    vector = control2HandlePoint() - before;
}

void CLVFreeEPoly::drawControl(Point control, Point reference, GraphicViewHost *view)
{
    const GraphicsColor color = controlHandleColor();
    drawControlLine(reference, control, color);
    drawHandleAtPoint(control, view, color);
}

void CLVFreeEPoly::drawHandlesInView(GraphicViewHost *view)
{
    const Index first = firstVertexKnob();
    if (sidesStellate() > 2) {
        for (Index knob = first; knob < first + vertexKnobCount(); ++knob)
            drawHandleAtPoint(pointForKnob(knob), view);
    }
    if (matchedGroupNested())
        return;
    drawControlHandles(view);
}

void CLVFreeEPoly::drawControlHandles(GraphicViewHost *view)
{
    drawControl(control1HandlePoint(), apexEPoly(control1ReferenceVertex()), view);
    drawControl(control2HandlePoint(), apexEPoly(1), view);
}

Rect CLVFreeEPoly::generateSelectedBounds()
{
    Rect bounds = CLVEquilateralPolygon::generateSelectedBounds();
    // Handles may sit far outside the outline, so their rectangles are joined to the bounds.
    // controlKnobs is virtual, which brings in a star's extra handles as well.
    for (const Index knob : controlKnobs())
        bounds = unionRectWithLines(bounds, handleRectAtPoint(pointForKnob(knob)));
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

std::span<const StellateParameter> CLVFreeEPoly::freeEPolyParameters()
{
    // The returned span points into this static vector, so it stays valid after the call. The free
    // star puts its own rows after these.
    static const std::vector<StellateParameter> rows = stellateParametersAfter(
        stellateBaseParameters(),
        {stellateField<CLVFreeEPoly, &CLVFreeEPoly::c1Angle_>(&stellateAngle1Name, kFreeAngle1Key),
         stellateField<CLVFreeEPoly, &CLVFreeEPoly::c1Radius_>(&stellateRadius1Name, kFreeRadius1Key),
         stellateField<CLVFreeEPoly, &CLVFreeEPoly::c2Angle_>(&stellateAngle2Name, kFreeAngle2Key),
         stellateField<CLVFreeEPoly, &CLVFreeEPoly::c2Radius_>(&stellateRadius2Name, kFreeRadius2Key)});
    return rows;
}

// --- the smooth free polygon ---

CLVSmoothFreeEPoly::CLVSmoothFreeEPoly()
{
    // At ten sides these values put both handles in line through vertex 1. With that vertex at (1,
    // 0) and outer radius 1, handle 1 is offset by about (-0.239, 0.247) and handle 2 by (0.351,
    // -0.363), the same slope with opposite signs.
    setC1AngleFraction(0.5);
    setC2AngleFraction(0.582537);
    setC1RadiusFraction(0.8);
    setC2RadiusFraction(1.39870524);
}

const CLVGraphicClass &CLVSmoothFreeEPoly::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVSmoothFreeEPoly",
        .superclass = &CLVFreeEPoly::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVSmoothFreeEPoly>,
        .menuNameKey = "Smooth Equilateral Polygon",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVSmoothFreeEPoly>(source);
        },
        .createsByDragging = true,
        .storedPathElements = freePolygonStoredElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVSmoothFreeEPoly::graphicClass() const
{
    return staticGraphicClass();
}

Point CLVSmoothFreeEPoly::control1HandlePoint() const
{
    return controlPointWithAngleFraction(c1AngleFraction() + 1, c1RadiusFraction());
}

double CLVSmoothFreeEPoly::control1RefAngle() const
{
    return normalizeAngle(startAngleStellate() + periodStellate());
}

void CLVSmoothFreeEPoly::resizeControl1KnobByVector(Point &vector, std::uint64_t modifierFlags)
{
    const Point vertex = apexEPoly(1);
    // The other arm is measured before anything moves, because its length has to survive the turn.
    const double otherArm = pointDistance(vertex, control2HandlePoint());
    const Point before = control1HandlePoint();
    if (!positionControl1KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    Point other = pointOppositeThrough(vertex, control1HandlePoint(), otherArm) - control2HandlePoint();
    // The base version is named explicitly: the virtual call would reach the smooth override,
    // which would move handle 1 again. It also rebuilds and announces the change for both handles,
    // so neither is done here.
    CLVFreeEPoly::resizeControl2KnobByVector(other, modifierFlags);
    vector = control1HandlePoint() - before;
}

void CLVSmoothFreeEPoly::resizeControl2KnobByVector(Point &vector, std::uint64_t)
{
    const Point vertex = apexEPoly(1);
    const double otherArm = pointDistance(vertex, control1HandlePoint());
    const Point before = control2HandlePoint();
    if (!positionControl2KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    // Handle 2 must already be in its new place, since the opposite point is worked out from it.
    // Only the fractions of handle 1 are set, so the single rebuild below covers both.
    positionControl1KnobByVector(pointOppositeThrough(vertex, control2HandlePoint(), otherArm) - control1HandlePoint());
    bezCreate();
    didChange();
    vector = control2HandlePoint() - before;
}

} // namespace velloran
