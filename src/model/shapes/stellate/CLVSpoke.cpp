/*
 * Draws n spokes around a centre as plain lines, as cubics bent by two shared control handles, or
 * as rectangles with optional rounded corners, and breaks them up into other kinds of graphic. The
 * count, the start angle and the two radii fix each spoke's inner and outer point; knobs,
 * snapping, conversion and the path are all worked out from those points. A drag on a knob changes
 * the stored values, then runs bezCreate to rebuild the path, then reports how far the handle
 * really went. The bent and rectangular kinds add fractions of the spoke period, so their shape
 * turns with the start angle.
 */
#include "model/shapes/stellate/CLVSpoke.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/RectangleFrameRole.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/stellate/CLVStar.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/shapes/stellate/StellateParameterNames.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace velloran {

namespace {

// These strings go into the parameter tables at the end as the names the values are stored under.
// A changed spelling no longer matches values saved under the old one.
constexpr char kFreeSpokeAngle1Key[] = "Angle1FreeSpoke";
constexpr char kFreeSpokeRadius1Key[] = "Radius1FreeSpoke";
constexpr char kFreeSpokeAngle2Key[] = "Angle2FreeSpoke";
constexpr char kFreeSpokeRadius2Key[] = "Radius2FreeSpoke";
// Both rectangle keys speak of angles because both stored values are fractions of the spoke
// period. The half-width and the corner radius are distances worked out from them and are not
// stored themselves.
constexpr char kRectSpokeWidthKey[] = "Angle1RectSpoke";
constexpr char kRectSpokeCornerKey[] = "Angle2RectSpoke";
// "Rect Corner" shows the corner fraction this many times over.
constexpr double kRectCornerShownScale = 10;
// The colour of the rectangle spokes' corner handle.
constexpr Index kSpokeCornerHandleTheme = 9;

// Gives nothing for a count that is absent, too large or below the polygon minimum, which the two
// estimates below turn into 0 elements. A fractional count is cut down, so 6.9 counts as 6.
std::optional<std::uint64_t> spokeStoredCount(const PlistDictionary &propertyList)
{
    const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
    if (!sides || *sides > double(kStellateMaximumStoredSides) || *sides < kEquilateralPolygonMinimumSides)
        return std::nullopt;
    return static_cast<std::uint64_t>(*sides);
}

// A move and a line or a curve a spoke.
std::uint64_t spokeStoredElements(const PlistDictionary &propertyList)
{
    return spokeStoredCount(propertyList).value_or(0) * 2;
}

// A move, four sides and four corners a spoke.
std::uint64_t rectSpokeStoredElements(const PlistDictionary &propertyList)
{
    // Ten rather than nine because the side across the inner end is drawn in two halves: 1 move, 5
    // lines and 4 corners. It is an upper figure, since a square-cornered spoke has 1 move and 5
    // lines, and a fully rounded one 1 move, 2 lines and 4 corners.
    return spokeStoredCount(propertyList).value_or(0) * 10;
}

// The line, a kind above the shapes, is known here as the registry holds it.
bool isSpokeLineClass(const CLVGraphicClass &graphicClass)
{
    // Kinds are compared by address, so this holds for the one registered object. If the registry
    // has no such name the result is a null pointer, which matches no class.
    return &graphicClass == graphicClassNamed(QString::fromLatin1(kCLVLineClassName));
}

// The rotated oval counts too: both kinds are filled in through the same rotated rectangle role
// when the spokes are chopped.
bool isRotatedRectangleClass(const CLVGraphicClass &graphicClass)
{
    return &graphicClass == &CLVRotatedRect::staticGraphicClass() || &graphicClass == &CLVRotatedOval::staticGraphicClass();
}

// Builds the class record shared by the three kinds. The makeDefault lambda asks for
// Spoke::staticGraphicClass() when it is run, not while the record is being built; asking during
// the build would re-enter the initialization of the same static object.
template <typename Spoke>
CLVGraphicClass spokeClass(const char *name, const CLVGraphicClass *superclass, const char *menuName,
                           std::uint64_t (*elements)(const PlistDictionary &))
{
    return CLVGraphicClass{
        .name = name,
        .superclass = superclass,
        .make = makeGraphicOfKind<Spoke>,
        .menuNameKey = menuName,
        .makeDefault = [](const Rect &bounds) { return CLVStellate::defaultPolygonInRect(Spoke::staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<Spoke>(source);
        },
        .createsByDragging = true,
        .storedPathElements = elements,
    };
}

// The point `length` away from `from` in the direction `angle`, in radians. A negative length
// would go the opposite way.
Point spokeAlong(Point from, double length, double angle)
{
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

// The fraction of the period a handle's direction from the centre makes with spoke 0: within
// half a turn either way, or, with `wrapToZero`, 0 past half a turn.
double spokeAngleFraction(Point center, Point to, double start, double period, bool wrapToZero)
{
    // The period must not be 0, which both callers check first. With 6 spokes the period is 60
    // degrees: a difference of 350 degrees becomes -10 and so -1/6 of a period, or 0 with
    // `wrapToZero`.
    double alpha = angleDifference(angleBetweenPoints(center, to), start);
    if (alpha > kPi)
        alpha = wrapToZero ? 0 : alpha - kTwoPi;
    return alpha / period;
}

} // namespace

const CLVGraphicClass &CLVSpoke::staticGraphicClass()
{
    // Built on the first call and kept for the whole run. The conversion code recognises kinds by
    // the address of this object, so there must be one for each kind, not a copy.
    static const CLVGraphicClass graphicClass =
        spokeClass<CLVSpoke>("CLVSpoke", &CLVEquilateralPolygon::staticGraphicClass(), "Spoke", spokeStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVSpoke::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVFreeSpoke::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        spokeClass<CLVFreeSpoke>("CLVFreeSpoke", &CLVSpoke::staticGraphicClass(), "Free Spoke", spokeStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVFreeSpoke::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVRectSpoke::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = spokeClass<CLVRectSpoke>(
        "CLVRectSpoke", &CLVSpoke::staticGraphicClass(), "Rectangle Spokes", rectSpokeStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVRectSpoke::graphicClass() const
{
    return staticGraphicClass();
}

// The angle from one spoke to the next, in radians, or 0 without spokes. Code that divides by it
// has to test for 0 first, as the control handle drags do.
double CLVSpoke::spokePeriod() const
{
    return sidesStellate() > 0 ? kTwoPi / double(sidesStellate()) : 0;
}

// A radius of 0, a negative one or one that is not a number gives the centre, which is how spokes
// with no inside radius come to start there. The count is tested before the index is wrapped, so
// there is no wrapping by 0. With 4 spokes, index 5 lands on spoke 1, 90 degrees after the start
// angle.
Point CLVSpoke::spokePoint(Index index, double radius) const
{
    if (!(radius > 0) || sidesStellate() < 1)
        return centerStellate();
    const double a = startAngleStellate() + spokePeriod() * double(wrapIndex(index, sidesStellate()));
    return spokeAlong(centerStellate(), radius, a);
}

Index CLVSpoke::orientSegments() const
{
    return path().isEmpty() ? 0 : std::max<Index>(sidesStellate(), 0);
}

void CLVSpoke::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // On a null pointer or an index out of range the outputs keep whatever they held, so a caller
    // must not read them without checking the index itself.
    if (!a || !b || index < 0 || index >= orientSegments())
        return;
    *a = insideSpokePoint(index);
    *b = outsideSpokePoint(index);
}

Index CLVSpoke::nSnappingPoints() const
{
    // The centre comes first, then three points a spoke, so 5 spokes give 16. The layout has to
    // agree with snappingPointAtIndex, which takes the index apart in the same order.
    return path().isEmpty() || sidesStellate() < 1 ? 0 : 1 + 3 * sidesStellate();
}

Point CLVSpoke::snappingPointAtIndex(Index index) const
{
    // Index 0 is the centre, and an index out of range gives the centre as well. Index 5 is (5 -
    // 1) / 3 = spoke 1 with remainder 1, so the middle of spoke 1.
    if (index <= 0 || index >= nSnappingPoints())
        return centerStellate();
    const Index spoke = (index - 1) / 3;
    switch ((index - 1) % 3) {
    case 0:
        return insideSpokePoint(spoke);
    case 1:
        return spokeMiddle(spoke);
    default:
        return outsideSpokePoint(spoke);
    }
}

Point CLVSpoke::spokeMiddle(Index index) const
{
    return (insideSpokePoint(index) + outsideSpokePoint(index)) * 0.5;
}

// The middle of a bent spoke lies on its curve and not on the chord, so it is read from the built
// path.
Point CLVFreeSpoke::spokeMiddle(Index index) const
{
    // Spoke i is a move and a cubic; the cubic at one half is (P0 + 3 P1 + 3 P2 + P3) / 8.
    const Index curve = 2 * index + 1;
    // With no curve at that place in the path, the middle of the straight chord is used. The type
    // test also matters for the read below, which takes three points from the element, as a cubic
    // has: both controls, then the end.
    if (curve >= path().elementCount() || path().elementAt(curve) != PathElement::CurveTo)
        return CLVSpoke::spokeMiddle(index);
    const auto points = path().elementPoints(curve);
    return (insideSpokePoint(index) + points[0] * 3 + points[1] * 3 + points[2]) * 0.125;
}

// Gives the two long sides of each rectangle: even indices the side at +90 degrees from the spoke,
// odd ones the side at -90. Index 5 is the -90 side of spoke 2.
void CLVRectSpoke::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    if (!a || !b || index < 0 || index >= orientSegments())
        return;
    const Index spoke = index / 2;
    // Despite its name, rectSpokeWidth gives half the width, the distance from the spoke's axis to
    // a long side, so it can be used here as the offset without halving.
    const double a0 = rectSpokeWidth();
    const double across = normalizeAngle(spokeDirection(spoke) + (index % 2 == 0 ? kPi / 2 : -kPi / 2));
    const Point side{a0 * std::cos(across), a0 * std::sin(across)};
    *a = insideSpokePoint(spoke) + side;
    *b = outsideSpokePoint(spoke) + side;
}

double CLVSpoke::spokeDirection(Index index) const
{
    return angleBetweenPoints(insideSpokePoint(index), outsideSpokePoint(index));
}

// Each spoke is a separate subpath of two elements, the figure spokeStoredElements counts on. The
// path is not kept in step by itself: after a change of count, angle or radius this has to run
// again.
void CLVSpoke::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    for (Index i = 0; i < sidesStellate(); ++i) {
        p.moveTo(insideSpokePoint(i));
        p.lineTo(outsideSpokePoint(i));
    }
}

// The outer ends take the first n knobs and the inner ends the next n. With 5 spokes, the eighth
// knob has i = 7 and is the inner end of spoke 2.
Point CLVSpoke::pointForKnob(Index knob)
{
    const Index n = sidesStellate();
    const Index i = knob - kStellateFirstKnob;
    return i < n ? outsideSpokePoint(i) : insideSpokePoint(i - n);
}

// Outer handles are tried before inner ones, so they win where the two overlap. A result of 0
// means that no handle was hit.
Index CLVSpoke::knobUnderPoint(Point point)
{
    const Index n = sidesStellate();
    const auto hit = [&](Point at) { return rectContainsPoint(handleHitRectAtPoint(at), point); };
    for (Index i = 0; i < n; ++i) {
        if (hit(outsideSpokePoint(i)))
            return kStellateFirstKnob + i;
    }
    if (insideRadiusStellate() > 0) {
        // The loop does not stop at a hit, so where inner handles overlap the one with the highest
        // index is taken.
        Index found = 0;
        for (Index i = 0; i < n; ++i) {
            if (hit(insideSpokePoint(i)))
                found = kStellateFirstKnob + n + i;
        }
        return found;
    }
    // Without an inside radius the inner ends all meet in the centre, and a single handle there
    // stands for them as the first inner knob. drawSpokeHandles draws the same single handle.
    return hit(centerStellate()) ? kStellateFirstKnob + n : 0;
}

// Drags an end of a spoke: the distance from the centre sets the outer or inside radius, and the
// direction turns the whole figure. On return `vector` holds the way the handle really moved,
// which snapping and the limits can make different from the way asked for.
Index CLVSpoke::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Index n = sidesStellate();
    const Index i = knob - kStellateFirstKnob;
    if (n < 1 || i < 0 || i >= 2 * n) {
        vector = {0, 0};
        return knob;
    }
    const Point before = pointForKnob(knob);
    Point to = before + vector;
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        to = grid->pointSnap(to, *this);
    // Half a handle's width sets the limits below, which keep the inner and outer handles apart.
    // With no controller it is 0 and the gaps vanish.
    const double h = graphicController() ? graphicController()->graphicHalfHandleWidth() : 0;
    const Point c = centerStellate();
    const double rho = pointDistance(c, to);
    const auto turnTo = [&] {
        double angle = angleOfVector(to.x - c.x, to.y - c.y);
        // Takes the pointer's direction back to spoke 0, whose angle is the one stored. An inner
        // knob has i = n + k, and the n extra periods make one full turn, so they change nothing:
        // with 5 spokes, i = 7 takes off 504 degrees, the same as 144.
        for (Index step = 0; step < i; ++step)
            angle = normalizeAngle(angle - spokePeriod());
        // Shift rounds the start angle to steps of 15 degrees after the way back to spoke 0. The
        // dragged spoke itself then need not lie on such a step: with 7 spokes the others fall
        // between them.
        if (modifierFlags & kShiftKeyModifierFlag)
            angle = normalizeAngle(roundAngleToStep(angle, 15));
        setStartAngleStellate(angle);
    };
    // Control keeps the start angle, so the drag changes a radius alone.
    const bool control = modifierFlags & kControlKeyModifierFlag;
    if (i < n) {
        setRadiusStellate(std::max(rho, insideRadiusStellate() + 2 * h));
        if (!control)
            turnTo();
    } else {
        // Close to the centre the inside radius drops to exactly 0, the value that merges the
        // inner handles into one. With h = 4 and an outer radius of 100, a distance below 8 gives
        // 0 and the largest result is 92.
        const double inside = rho < 2 * h ? 0 : std::min(rho, radiusStellate() - 2 * h);
        setInsideRadiusStellate(inside);
        // Near the centre a small move swings the direction widely, so the figure turns only once
        // the inside radius is above four half handles, 16 in the case of h = 4.
        if (!control && inside > 4 * h)
            turnTo();
    }
    // The path is rebuilt before the handle is measured again, so that outline and handle both
    // show the new values.
    bezCreate();
    vector = pointForKnob(knob) - before;
    return knob;
}

void CLVSpoke::drawSpokeHandles(GraphicViewHost *view)
{
    const Index n = sidesStellate();
    for (Index i = 0; i < n; ++i)
        drawHandleAtPoint(outsideSpokePoint(i), view);
    if (insideRadiusStellate() > 0) {
        for (Index i = 0; i < n; ++i)
            drawHandleAtPoint(insideSpokePoint(i), view);
    } else {
        drawHandleAtPoint(centerStellate(), view);
    }
}

void CLVSpoke::drawHandlesInView(GraphicViewHost *view)
{
    drawSpokeHandles(view);
}

// Makes a graphic of another kind from this one, then gives it the new outline. It returns null
// when the class is not registered, cannot be made from a graphic or has no path to set, and
// callers leave such a piece out of their lists.
std::shared_ptr<CLVGraphic> CLVSpoke::graphicOfClassWithPath(const char *className, BezierPath path) const
{
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(className));
    if (!graphicClass || !graphicClass->makeWithGraphic)
        return nullptr;
    std::shared_ptr<CLVGraphic> made = graphicClass->makeWithGraphic(*this);
    auto *bezier = pathGraphicOf(made.get());
    if (!bezier)
        return nullptr;
    bezier->setBezPath(std::move(path));
    // Has to follow the new path: the bounds must be worked out from the piece's own outline and
    // not from any earlier one.
    bezier->invalidateBounds();
    return made;
}

// Has to agree with convertToClass: a kind accepted here needs a branch there or must be handled
// by the base, as pictures are. The graphic's own kind is refused, and there too it gives an empty
// list.
bool CLVSpoke::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &this->graphicClass())
        return false;
    if (isSpokeLineClass(graphicClass) || &graphicClass == &CLVPath::staticGraphicClass()
        || &graphicClass == &CLVBezier::staticGraphicClass() || &graphicClass == &CLVEquilateralPolygon::staticGraphicClass()
        || &graphicClass == &CLVStar::staticGraphicClass() || &graphicClass == &CLVCircle::staticGraphicClass()
        || graphicClass.declaresKindFact(KindFact::Picture))
        return true;
    return acceptsRotatedRectangles() && isRotatedRectangleClass(graphicClass);
}

// One separate line for each spoke, in spoke order. A line that cannot be made is left out, so the
// list may be shorter than the count.
CLVGraphic::GraphicList CLVSpoke::chopSpokesToLines()
{
    GraphicList lines;
    for (Index i = 0; i < sidesStellate(); ++i) {
        BezierPath path;
        path.moveTo(insideSpokePoint(i));
        path.lineTo(outsideSpokePoint(i));
        if (std::shared_ptr<CLVGraphic> line = graphicOfClassWithPath("CLVLine", std::move(path)))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Unlike the chopping methods this gives a single graphic that holds all the spokes, each one as a
// subpath of its own.
CLVGraphic::GraphicList CLVSpoke::convertSpokesToPath()
{
    BezierPath path;
    for (Index i = 0; i < sidesStellate(); ++i) {
        path.moveTo(insideSpokePoint(i));
        path.lineTo(outsideSpokePoint(i));
    }
    std::shared_ptr<CLVGraphic> made = graphicOfClassWithPath("CLVPath", std::move(path));
    return made ? GraphicList{made} : GraphicList{};
}

CLVGraphic::GraphicList CLVSpoke::chopSpokesToBezier()
{
    GraphicList curves;
    for (Index i = 0; i < sidesStellate(); ++i) {
        const Point from = insideSpokePoint(i);
        const Point to = outsideSpokePoint(i);
        BezierPath path;
        path.moveTo(from);
        // The end point comes first in curveTo, then the two controls. With controls at one third
        // and two thirds of the way the cubic is straight and runs at an even pace, so its
        // half-way parameter is the middle of the spoke.
        path.curveTo(to, from + (to - from) * (1.0 / 3.0), from + (to - from) * (2.0 / 3.0));
        if (std::shared_ptr<CLVGraphic> curve = graphicOfClassWithPath("CLVBezier", std::move(path)))
            curves.push_back(std::move(curve));
    }
    return curves;
}

CLVGraphic::GraphicList CLVSpoke::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    const bool star = &graphicClass == &CLVStar::staticGraphicClass();
    if (isSpokeLineClass(graphicClass))
        return chopSpokesToLines();
    if (&graphicClass == &CLVPath::staticGraphicClass())
        return convertSpokesToPath();
    if (&graphicClass == &CLVBezier::staticGraphicClass())
        return chopSpokesToBezier();
    // The test for acceptsRotatedRectangles is repeated from acceptsConvertToClass, so a spoke
    // kind that refuses these classes falls through to the base.
    if (acceptsRotatedRectangles() && isRotatedRectangleClass(graphicClass))
        return chopSpokesToRotatedRectanglesWithClass(graphicClass);
    if ((star || &graphicClass == &CLVEquilateralPolygon::staticGraphicClass()) && graphicClass.makeWithGraphic) {
        std::shared_ptr<CLVGraphic> made = graphicClass.makeWithGraphic(*this);
        auto *stellate = made ? made->role<StellateDetailsRole>() : nullptr;
        if (!stellate)
            return {};
        // The outline is rebuilt from these values, so they are set before bezCreate. The inside
        // radius goes to the star alone, as the plain polygon has no inner points to place.
        stellate->setStartAngleStellate(startAngleStellate());
        stellate->setCenterStellate(centerStellate());
        stellate->setRadiusStellate(radiusStellate());
        stellate->setSidesStellate(sidesStellate());
        if (star)
            stellate->setInsideRadiusStellate(insideRadiusStellate());
        stellate->bezCreate();
        return {made};
    }
    if (&graphicClass == &CLVCircle::staticGraphicClass() && graphicClass.makeWithGraphic) {
        std::shared_ptr<CLVGraphic> made = graphicClass.makeWithGraphic(*this);
        const Point c = centerStellate();
        const double R = radiusStellate();
        if (auto *circle = made ? made->role<RectangleFrameRole>() : nullptr) {
            // The circle goes through the outer ends: a square of side 2R about the centre, so a
            // radius of 50 gives a frame 100 wide. The inside radius and the start angle play no
            // part.
            circle->bezCreateWithRect({c.x - R, c.y - R, 2 * R, 2 * R});
            made->invalidateBounds();
            return {made};
        }
        return {};
    }
    return CLVEquilateralPolygon::convertToClass(graphicClass);
}

// --- the free spoke ---

std::shared_ptr<CLVGraphic> CLVFreeSpoke::copyWithZone() const
{
    // The control values belong to this kind, so they are added after the base has made its copy,
    // and the copy's path is then rebuilt with them. A field added to this class needs a line here
    // as well.
    std::shared_ptr<CLVGraphic> copy = CLVSpoke::copyWithZone();
    if (auto *spoke = graphicOfKind<CLVFreeSpoke>(copy.get())) {
        spoke->c1Angle_ = c1Angle_;
        spoke->c2Angle_ = c2Angle_;
        spoke->c1Radius_ = c1Radius_;
        spoke->c2Radius_ = c2Radius_;
        spoke->bezCreate();
    }
    return copy;
}

// Turns a stored pair into a point: the angle in periods after the start angle, the radius in
// outer radii. With 6 spokes and a radius of 100, the pair 0.5 and 0.25 lies 30 degrees on and 25
// from the centre.
Point CLVFreeSpoke::controlPointWithAngleFractionSpoke(double angleFraction, double radiusFraction) const
{
    return spokeAlong(centerStellate(), radiusStellate() * radiusFraction,
                      normalizeAngle(startAngleStellate() + angleFraction * spokePeriod()));
}

// `direction` must be the angle of spoke `index`: the end points come from the index but the
// controls from the direction, and the two would drift apart otherwise. Both controls are placed
// about the centre, not about the spoke's ends, so each spoke is the same curve turned by whole
// periods.
void CLVFreeSpoke::appendSpokeCurve(BezierPath &path, Index index, double direction) const
{
    const double q = spokePeriod();
    const double a1 = normalizeAngle(direction + c1Angle_ * q);
    const double a2 = normalizeAngle(a1 + (c2Angle_ - c1Angle_) * q);
    const Point c = centerStellate();
    path.moveTo(insideSpokePoint(index));
    path.curveTo(outsideSpokePoint(index), spokeAlong(c, radiusStellate() * c1Radius_, a1),
                 spokeAlong(c, radiusStellate() * c2Radius_, a2));
}

void CLVFreeSpoke::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    double direction = startAngleStellate();
    for (Index i = 0; i < sidesStellate(); ++i) {
        // The direction moves on by one period together with the index. Each spoke adds a move and
        // a cubic, the layout by which spokeMiddle finds curve 2i + 1.
        appendSpokeCurve(p, i, direction);
        direction = normalizeAngle(direction + spokePeriod());
    }
}

// Uses the same builder as the outline, so the separate curves keep their bend instead of turning
// into the straight cubics of the plain spoke.
CLVGraphic::GraphicList CLVFreeSpoke::chopSpokesToBezier()
{
    GraphicList curves;
    double direction = startAngleStellate();
    for (Index i = 0; i < sidesStellate(); ++i) {
        BezierPath path;
        appendSpokeCurve(path, i, direction);
        direction = normalizeAngle(direction + spokePeriod());
        if (std::shared_ptr<CLVGraphic> curve = graphicOfClassWithPath("CLVBezier", std::move(path)))
            curves.push_back(std::move(curve));
    }
    return curves;
}

Point CLVFreeSpoke::pointForKnob(Index knob)
{
    // The two control knobs are picked out first, because the plain spoke reads a knob number as
    // the index of a spoke end.
    if (knob == control1Knob())
        return control1HandlePoint();
    if (knob == control2Knob())
        return control2HandlePoint();
    return CLVSpoke::pointForKnob(knob);
}

// Control handles are tried before the spoke ends, so one lying on top of an end can still be
// picked up.
Index CLVFreeSpoke::knobUnderPoint(Point point)
{
    for (const Index knob : {control1Knob(), control2Knob()}) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    }
    return CLVSpoke::knobUnderPoint(point);
}

// Stores a control as fractions, so all the spokes bend alike and the bend scales with the radius.
// There is no grid snapping here. With 6 spokes and a radius of 100, a pointer 50 out and 90
// degrees past the start gives a radius of 0.5 and an angle of 1.5 periods.
Index CLVFreeSpoke::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const bool first = knob == control1Knob();
    if (!first && knob != control2Knob())
        return CLVSpoke::resizeByMovingKnob(knob, vector, modifierFlags);
    const Point before = pointForKnob(knob);
    const Point to = before + vector;
    const double q = spokePeriod();
    // The fractions divide by the radius and the period.
    if (!(radiusStellate() > 0) || !(q > 0) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        vector = {0, 0};
        return knob;
    }
    const Point focus = centerStellate();
    // The fraction is limited, so a handle pulled too far stops on the limiting circle while its
    // angle still follows the pointer. The vector worked out at the end reports this shorter way.
    const double radius = std::clamp(pointDistance(focus, to) / radiusStellate(), 0.0, kSpokeMaxRadiusFraction);
    const double angle = spokeAngleFraction(focus, to, startAngleStellate(), q, false);
    (first ? c1Radius_ : c2Radius_) = radius;
    (first ? c1Angle_ : c2Angle_) = angle;
    bezCreate();
    didChange();
    vector = pointForKnob(knob) - before;
    return knob;
}

void CLVFreeSpoke::drawHandlesInView(GraphicViewHost *view)
{
    // The control lines and handles belong to spoke 0, and the other spokes follow them. They are
    // left out when matchedGroupNested holds, and the spoke ends are drawn last, over the control
    // lines.
    if (!matchedGroupNested()) {
        const GraphicsColor color = controlHandleColor();
        drawControlLine(insideSpokePoint(0), control1HandlePoint(), color);
        drawHandleAtPoint(control1HandlePoint(), view, color);
        drawControlLine(outsideSpokePoint(0), control2HandlePoint(), color);
        drawHandleAtPoint(control2HandlePoint(), view, color);
    }
    drawSpokeHandles(view);
}

// The control handles can stand well outside the outline, so the rectangle is widened to take them
// in. The widened one has to be stored before it is marked valid, or the narrower one would be
// taken as the result.
Rect CLVFreeSpoke::generateSelectedBounds()
{
    Rect bounds = CLVSpoke::generateSelectedBounds();
    bounds = unionRectWithLines(bounds, handleRectAtPoint(control1HandlePoint()));
    bounds = unionRectWithLines(bounds, handleRectAtPoint(control2HandlePoint()));
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- the rectangle spokes ---

std::shared_ptr<CLVGraphic> CLVRectSpoke::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVSpoke::copyWithZone();
    if (auto *spoke = graphicOfKind<CLVRectSpoke>(copy.get())) {
        spoke->c1_ = c1_;
        spoke->c2_ = c2_;
        spoke->bezCreate();
    }
    return copy;
}

// The handle sits half-way between the two radii, turned from spoke 0 by the stored fraction. It
// moves along that circle, so a drag changes its angle while its distance from the centre stays
// tied to the radii.
Point CLVRectSpoke::control1HandlePoint() const
{
    return spokeAlong(centerStellate(), (radiusStellate() + insideRadiusStellate()) / 2,
                      normalizeAngle(startAngleStellate() + c1_ * spokePeriod()));
}

// Gives half the width: the chord from the middle of spoke 0 to the first handle. With radii 100
// and 20, 6 spokes and a fraction of 0.25, both points are 60 out and 15 degrees apart, so the
// result is about 15.7 and the rectangle is about 31.3 wide. Being a distance, it is the same for
// a negative fraction.
double CLVRectSpoke::rectSpokeWidth() const
{
    const Point inner = insideSpokePoint(0);
    const Point outer = outsideSpokePoint(0);
    return pointDistance({(inner.x + outer.x) / 2, (inner.y + outer.y) / 2}, control1HandlePoint());
}

// The radius is the half-width less the chord that the second fraction spans on the outer circle,
// so a larger fraction means squarer corners. With a half-width of 15.7, a radius of 100 and 6
// spokes, a fraction of 0.1 spans 6 degrees or about 10.5, which leaves 5.2. At 0 the radius is
// the whole half-width.
double CLVRectSpoke::spokeRectCornerRadius() const
{
    const Point c = centerStellate();
    const double s = startAngleStellate();
    const double d = pointDistance(spokeAlong(c, radiusStellate(), s),
                                   spokeAlong(c, radiusStellate(), normalizeAngle(s + c2_ * spokePeriod())));
    return std::max(0.0, rectSpokeWidth() - d);
}

// The handle sits at the centre of the rounded corner: a - b across from the outer end, then b
// back towards the centre. With square corners b is 0 and it lies on the corner itself.
Point CLVRectSpoke::control2HandlePoint() const
{
    const double a = rectSpokeWidth();
    const double b = spokeRectCornerRadius();
    const double s = startAngleStellate();
    const Point across = spokeAlong(outsideSpokePoint(0), a - b, normalizeAngle(s + kPi / 2));
    return spokeAlong(across, b, normalizeAngle(s + kPi));
}

// Adds one rounded rectangle to `path`, walking round it from the inner end with a heading that
// `corner` turns. For a half-width of 16, a length of 80 and a corner radius of 6, the straight
// parts are 68 along the spoke and 20 across it.
void CLVRectSpoke::appendRoundedSpoke(BezierPath &path, Index index, bool cubicsOnly) const
{
    const double a = rectSpokeWidth();
    const Point I = insideSpokePoint(index);
    const double L = pointDistance(insideSpokePoint(0), outsideSpokePoint(0));
    // Two corners share each long side, so the radius may be at most half the length; beyond that
    // `straight` would be negative and the outline would run back over itself.
    const double b = std::min(spokeRectCornerRadius(), L / 2);
    const double k = b / 2;
    const double straight = L - 2 * b;
    const double e = a - b;
    // The travel starts across the spoke (+90 degrees) and turns by -90 degrees at each corner:
    // along the spoke, back across it, down the spoke and across again.
    double heading = normalizeAngle(spokeDirection(index) + kPi / 2);
    const auto unit = [](double angle) { return Point{std::cos(angle), std::sin(angle)}; };
    const auto line = [&](double length) {
        const Point from = path.currentPoint();
        const Point to = from + unit(heading) * length;
        if (cubicsOnly)
            path.curveTo(to, from + (to - from) * (1.0 / 3.0), from + (to - from) * (2.0 / 3.0));
        else
            path.lineTo(to);
    };
    // One cubic, its handles half the corner radius long.
    const auto corner = [&] {
        const Point q = path.currentPoint();
        const Point d1 = unit(heading);
        heading = normalizeAngle(heading - kPi / 2);
        const Point d2 = unit(heading);
        // The second control is written from the corner point, b along the old heading and k along
        // the new. It stands half a radius from the end just because k is b / 2; with another k it
        // would have to be b - k along the new heading.
        path.curveTo(q + d1 * b + d2 * b, q + d1 * k, q + d1 * b + d2 * k);
    };
    // `e` is half the straight part across an end. When it is 0 the corners meet on the spoke's
    // axis, so the branch below leaves out lines that would have no length.
    if (e > 0) {
        // As cubics the loop starts past the inner end's first half and closes over both halves.
        if (cubicsOnly) {
            path.moveTo(I + unit(heading) * e);
        } else {
            path.moveTo(I);
            line(e);
        }
        corner();
        line(straight);
        corner();
        line(2 * e);
        corner();
        line(straight);
        corner();
        // Brings the loop back to its start: the half side to the inner point, or the whole inner
        // side when the loop began at that side's far end.
        line(cubicsOnly ? 2 * e : e);
        return;
    }
    path.moveTo(I);
    corner();
    line(straight);
    corner();
    corner();
    line(straight);
    corner();
}

void CLVRectSpoke::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const double a = rectSpokeWidth();
    const double b = spokeRectCornerRadius();
    for (Index i = 0; i < sidesStellate(); ++i) {
        // Square-cornered spokes skip the corner code. Their outline also starts in the middle of
        // the inner end and goes back to it with an ordinary line, so no close element is added.
        if (b > 0) {
            appendRoundedSpoke(p, i, false);
            continue;
        }
        const Point I = insideSpokePoint(i);
        const Point O = outsideSpokePoint(i);
        const double across = normalizeAngle(spokeDirection(i) + kPi / 2);
        const Point side{a * std::cos(across), a * std::sin(across)};
        p.moveTo(I);
        p.lineTo(I + side);
        p.lineTo(O + side);
        p.lineTo(O - side);
        p.lineTo(I - side);
        p.lineTo(I);
    }
}

Point CLVRectSpoke::pointForKnob(Index knob)
{
    if (knob == control1Knob())
        return control1HandlePoint();
    if (knob == control2Knob())
        return control2HandlePoint();
    return CLVSpoke::pointForKnob(knob);
}

Index CLVRectSpoke::knobUnderPoint(Point point)
{
    for (const Index knob : {control1Knob(), control2Knob()}) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    }
    return CLVSpoke::knobUnderPoint(point);
}

// Both knobs store only an angle fraction, so the period is the one divisor to check. A pointer
// more than half a turn past the start, which means just before it, gives 0 instead of a negative
// fraction. The handles are placed from the stored values, so they need not end under the pointer.
Index CLVRectSpoke::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const bool first = knob == control1Knob();
    if (!first && knob != control2Knob())
        return CLVSpoke::resizeByMovingKnob(knob, vector, modifierFlags);
    const Point before = pointForKnob(knob);
    const Point to = before + vector;
    const double q = spokePeriod();
    if (!(q > 0) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        vector = {0, 0};
        return knob;
    }
    (first ? c1_ : c2_) = spokeAngleFraction(centerStellate(), to, startAngleStellate(), q, true);
    bezCreate();
    didChange();
    vector = pointForKnob(knob) - before;
    return knob;
}

void CLVRectSpoke::drawHandlesInView(GraphicViewHost *view)
{
    drawSpokeHandles(view);
    // When matchedGroupNested holds, the spoke ends keep their handles and the width and corner
    // handles are left out.
    if (matchedGroupNested())
        return;
    drawHandleAtPoint(control1HandlePoint(), view);
    drawHandleAtPoint(control2HandlePoint(), view, documentServices().theme.color(kSpokeCornerHandleTheme, windowIsMain()));
}

// Width and corner handles may reach beyond the rectangles, so their own rectangles are added
// before the result is stored and marked valid.
Rect CLVRectSpoke::generateSelectedBounds()
{
    Rect bounds = CLVSpoke::generateSelectedBounds();
    bounds = unionRectWithLines(bounds, handleRectAtPoint(control1HandlePoint()));
    bounds = unionRectWithLines(bounds, handleRectAtPoint(control2HandlePoint()));
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// Gives four lines a spoke, so 6 spokes make 24 if none fails. The lines are the sides of the
// square-cornered rectangle, whatever the corner radius.
CLVGraphic::GraphicList CLVRectSpoke::chopSpokesToLines()
{
    GraphicList lines;
    const double a = rectSpokeWidth();
    for (Index i = 0; i < sidesStellate(); ++i) {
        const double across = normalizeAngle(spokeDirection(i) + kPi / 2);
        const Point side{a * std::cos(across), a * std::sin(across)};
        const Point I = insideSpokePoint(i);
        const Point O = outsideSpokePoint(i);
        // The first corner is repeated at the end, so the loop can join each point to the next and
        // still close the rectangle.
        const Point corners[] = {I + side, I - side, O - side, O + side, I + side};
        for (int c = 0; c < 4; ++c) {
            BezierPath path;
            path.moveTo(corners[c]);
            path.lineTo(corners[c + 1]);
            if (std::shared_ptr<CLVGraphic> line = graphicOfClassWithPath("CLVLine", std::move(path)))
                lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Here each spoke becomes a closed path of its own, where the plain spoke puts everything into one
// graphic. The corners come out square even when the spokes are rounded.
CLVGraphic::GraphicList CLVRectSpoke::convertSpokesToPath()
{
    GraphicList paths;
    const double a = rectSpokeWidth();
    for (Index i = 0; i < sidesStellate(); ++i) {
        const double across = normalizeAngle(spokeDirection(i) + kPi / 2);
        const Point side{a * std::cos(across), a * std::sin(across)};
        const Point I = insideSpokePoint(i);
        const Point O = outsideSpokePoint(i);
        BezierPath path;
        path.moveTo(I - side);
        path.lineTo(O - side);
        path.lineTo(O + side);
        path.lineTo(I + side);
        path.closePath();
        if (std::shared_ptr<CLVGraphic> made = graphicOfClassWithPath("CLVPath", std::move(path)))
            paths.push_back(std::move(made));
    }
    return paths;
}

CLVGraphic::GraphicList CLVRectSpoke::chopSpokesToBezier()
{
    GraphicList paths;
    const double a = rectSpokeWidth();
    const bool rounded = spokeRectCornerRadius() > 0;
    for (Index i = 0; i < sidesStellate(); ++i) {
        BezierPath path;
        if (rounded) {
            // Rounded corners survive this conversion, and the sides are written as cubics too, so
            // each path holds a move and then nothing but curves.
            appendRoundedSpoke(path, i, true);
        } else {
            const double across = normalizeAngle(spokeDirection(i) + kPi / 2);
            const Point side{a * std::cos(across), a * std::sin(across)};
            const Point I = insideSpokePoint(i);
            const Point O = outsideSpokePoint(i);
            const Point corners[] = {I - side, O - side, O + side, I + side, I - side};
            path.moveTo(corners[0]);
            for (int c = 1; c < 5; ++c) {
                const Point from = corners[c - 1];
                const Point to = corners[c];
                path.curveTo(to, from + (to - from) * (1.0 / 3.0), from + (to - from) * (2.0 / 3.0));
            }
        }
        if (std::shared_ptr<CLVGraphic> made = graphicOfClassWithPath("CLVPath", std::move(path)))
            paths.push_back(std::move(made));
    }
    return paths;
}

// Makes one rotated graphic a spoke, its width running along the spoke and its height across. The
// corner radius is not handed on, and a spoke whose graphic lacks the role is left out.
CLVGraphic::GraphicList CLVRectSpoke::chopSpokesToRotatedRectanglesWithClass(const CLVGraphicClass &graphicClass)
{
    GraphicList made;
    if (!graphicClass.makeWithGraphic)
        return made;
    const double L = pointDistance(insideSpokePoint(0), outsideSpokePoint(0));
    for (Index i = 0; i < sidesStellate(); ++i) {
        std::shared_ptr<CLVGraphic> graphic = graphicClass.makeWithGraphic(*this);
        auto *rect = graphic ? graphic->role<RotatedRectDetailsRole>() : nullptr;
        if (!rect)
            continue;
        const double u = spokeDirection(i);
        rect->setAngleRotatedRect(u);
        // The centre is half the length out from the inner end: with radii 20 and 100, the length
        // is 80 and the centre lies 60 from the middle of the figure.
        rect->setCenterRotatedRect(spokeAlong(insideSpokePoint(i), L / 2, u));
        // Doubled because rectSpokeWidth is measured from the axis to one side.
        rect->setHeightRotatedRect(2 * rectSpokeWidth());
        rect->setWidthRotatedRect(L);
        rect->bezCreate();
        graphic->invalidateBounds();
        made.push_back(std::move(graphic));
    }
    return made;
}

// --- the spokes' parameter tables ---

std::span<const StellateParameter> CLVFreeSpoke::stellateParameters() const
{
    // The table is built once and kept, because the returned span owns nothing and only points
    // into it. The rows shared by all stellate shapes come first, then those of this kind.
    static const std::vector<StellateParameter> rows = stellateParametersAfter(
        stellateBaseParameters(),
        {stellateField<CLVFreeSpoke, &CLVFreeSpoke::c1Angle_>(&stellateAngle1Name, kFreeSpokeAngle1Key),
         stellateField<CLVFreeSpoke, &CLVFreeSpoke::c1Radius_>(&stellateRadius1Name, kFreeSpokeRadius1Key),
         stellateField<CLVFreeSpoke, &CLVFreeSpoke::c2Angle_>(&stellateAngle2Name, kFreeSpokeAngle2Key),
         stellateField<CLVFreeSpoke, &CLVFreeSpoke::c2Radius_>(&stellateRadius2Name, kFreeSpokeRadius2Key)});
    return rows;
}

std::span<const StellateParameter> CLVRectSpoke::stellateParameters() const
{
    // The corner row carries the display scale, so a stored 0.05 shows as 0.5, while the width row
    // has no scale of its own.
    static const std::vector<StellateParameter> rows = stellateParametersAfter(
        stellateBaseParameters(),
        {stellateField<CLVRectSpoke, &CLVRectSpoke::c1_>(&stellateRectWidthName, kRectSpokeWidthKey),
         stellateField<CLVRectSpoke, &CLVRectSpoke::c2_>(&stellateRectCornerName, kRectSpokeCornerKey,
                                                         kRectCornerShownScale)});
    return rows;
}

} // namespace velloran
