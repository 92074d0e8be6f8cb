/*
 * Builds the side dimensions and the external dimension on top of the free dimension, chiefly by
 * turning two measured ends into the points a dimension is drawn from. The plain functions work
 * out those points and the reported distance; the class templates in the header call them with
 * their side fixed, so the geometry of a side lives in one place. Each class also has a static
 * record through which it is created, by default bounds or from another graphic. The external
 * dimension adds one value, its arrow length, and places both tails from it; drawing, bounds, the
 * extra knob and storage all go through those tails. The tails are virtual, so the side forms
 * reuse that code with their own axis.
 */
#include "model/dimensiongraphics/CLVSideDimensions.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <cmath>

namespace velloran {
namespace {

BezierPath sideDimensionSegment(Point from, Point to)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

double sideDimensionDistance(Point p, Point q)
{
    return std::hypot(q.x - p.x, q.y - p.y);
}

// A new dimension of the class with the path from `from` to `to`.
std::shared_ptr<CLVGraphic> sideDimensionWithPath(const CLVGraphicClass &graphicClass, Point from, Point to)
{
    // A class record without a make function gives a null result, and a graphic without a path
    // role comes back with no path set. The bounds are invalidated after the path is replaced, as
    // they depend on it.
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    if (auto *path = graphic ? graphic->role<PathRole>() : nullptr) {
        path->setBezPath(sideDimensionSegment(from, to));
        graphic->invalidateBounds();
    }
    return graphic;
}

// The default paths: which corners of the rectangle each kind runs between, and the size a
// rectangle of no width is given.
std::shared_ptr<CLVGraphic> defaultSideDimension(const CLVGraphicClass &graphicClass, DimensionSide side, Rect box,
                                                 Size whenNoWidth)
{
    // Only a zero width triggers the substitute size, and a 0 in it leaves that dimension alone.
    // With {140, 75}, a box of width 0 and height 30 becomes 140 by 75; with {0, 75} the width
    // stays 0.
    if (box.size.width == 0) {
        if (whenNoWidth.width > 0)
            box.size.width = whenNoWidth.width;
        if (whenNoWidth.height > 0)
            box.size.height = whenNoWidth.height;
    }
    const double x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    // The path lies on the edge opposite the named side, because the dimension then steps from it
    // towards that side, across the box. For a box at (10, 20) of 140 by 75, Left runs from (150,
    // 20) to (150, 95) and its dimension line goes to smaller x. Here y grows downwards: Bottom
    // adds to y and Top subtracts.
    switch (side) {
    case DimensionSide::Bottom: return sideDimensionWithPath(graphicClass, {x, y}, {x + w, y});
    case DimensionSide::Top: return sideDimensionWithPath(graphicClass, {x, y + h}, {x + w, y + h});
    case DimensionSide::Left: return sideDimensionWithPath(graphicClass, {x + w, y}, {x + w, y + h});
    case DimensionSide::Right: return sideDimensionWithPath(graphicClass, {x, y}, {x, y + h});
    }
    return nullptr;
}

} // namespace

// The witness lines start a standoff from their own ends, but both finish on one level, measured
// by size from whichever end lies farthest out on that side. This keeps the dimension line
// parallel to the axis when the ends are not level. The line itself sits back from the finish by
// the overhang.
FullDimensionPoints sideDimensionPoints(DimensionSide side, Point p0, Point p1, double standoff, double size, double overhang)
{
    FullDimensionPoints points;
    switch (side) {
    case DimensionSide::Bottom:
        // With p0 (0, 10), p1 (100, 30), standoff 5, size 40 and overhang 8, the starts are (0,
        // 15) and (100, 35), the ends (0, 70) and (100, 70), and the dimension line runs at y 62.
        // The b end copies its level from the a end, so the a end must be set first.
        points.aRefStart = {p0.x, p0.y + standoff};
        points.bRefStart = {p1.x, p1.y + standoff};
        points.aRefEnd = {p0.x, std::max(p0.y, p1.y) + size};
        points.bRefEnd = {p1.x, points.aRefEnd.y};
        points.aRefPoint = {points.aRefEnd.x, points.aRefEnd.y - overhang};
        points.bRefPoint = {points.bRefEnd.x, points.bRefEnd.y - overhang};
        break;
    case DimensionSide::Top:
        points.aRefStart = {p0.x, p0.y - standoff};
        points.bRefStart = {p1.x, p1.y - standoff};
        points.aRefEnd = {p0.x, std::min(p0.y, p1.y) - size};
        points.bRefEnd = {p1.x, points.aRefEnd.y};
        points.aRefPoint = {points.aRefEnd.x, points.aRefEnd.y + overhang};
        points.bRefPoint = {points.bRefEnd.x, points.bRefEnd.y + overhang};
        break;
    case DimensionSide::Left:
        points.aRefStart = {p0.x - standoff, p0.y};
        points.bRefStart = {p1.x - standoff, p1.y};
        points.aRefEnd = {std::min(p0.x, p1.x) - size, p0.y};
        points.bRefEnd = {points.aRefEnd.x, p1.y};
        points.aRefPoint = {points.aRefEnd.x + overhang, points.aRefEnd.y};
        points.bRefPoint = {points.bRefEnd.x + overhang, points.bRefEnd.y};
        break;
    case DimensionSide::Right:
        points.aRefStart = {p0.x + standoff, p0.y};
        points.bRefStart = {p1.x + standoff, p1.y};
        points.aRefEnd = {std::max(p0.x, p1.x) + size, p0.y};
        points.bRefEnd = {points.aRefEnd.x, p1.y};
        points.aRefPoint = {points.aRefEnd.x - overhang, points.aRefEnd.y};
        points.bRefPoint = {points.bRefEnd.x - overhang, points.bRefEnd.y};
        break;
    }
    return points;
}

// Unsigned, so swapping the ends changes nothing. Between (0, 10) and (100, 30) Bottom and Top
// give 100, Left and Right give 20.
double sideDimensionValue(DimensionSide side, Point p0, Point p1)
{
    return side == DimensionSide::Bottom || side == DimensionSide::Top ? std::fabs(p0.x - p1.x) : std::fabs(p0.y - p1.y);
}

// --- the classes ----------------------------------------------------------------------------------

#define VELLORAN_SIDE_DIMENSION_CLASS(Kind, Name, MenuName, Super, Side, NoWidth)                                         \
    const CLVGraphicClass &Kind::staticGraphicClass()                                                                    \
    {                                                                                                                    \
        static const CLVGraphicClass graphicClass{                                                                       \
            .name = Name,                                                                                                \
            .superclass = &Super::staticGraphicClass(),                                                                  \
            .make = makeGraphicOfKind<Kind>,                                                                             \
            .menuNameKey = MenuName,                                                                                     \
            .makeDefault = [](const Rect &bounds) {                                                                      \
                return defaultSideDimension(staticGraphicClass(), DimensionSide::Side, bounds, NoWidth);                 \
            },                                                                                                           \
            .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {                             \
                return std::make_shared<Kind>(source);                                                                   \
            },                                                                                                           \
            .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },             \
            .createsByDragging = true,                                                                                   \
        };                                                                                                               \
        return graphicClass;                                                                                             \
    }

// The last argument is wrapped in parentheses because the comma inside its braces would otherwise
// split it into two macro arguments. A 0 marks the dimension that the side's default path does not
// use: the height for Bottom, the width for Right.
VELLORAN_SIDE_DIMENSION_CLASS(CLVBottomDimension, "CLVBottomDimension", "Bottom Dimension", CLVFullDimension, Bottom, (Size{140, 0}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVTopDimension, "CLVTopDimension", "Top Dimension", CLVFullDimension, Top, (Size{140, 75}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVLeftDimension, "CLVLeftDimension", "Left Dimension", CLVFullDimension, Left, (Size{140, 75}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVRightDimension, "CLVRightDimension", "Right Dimension", CLVFullDimension, Right, (Size{0, 75}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVBottomExternalDim, "CLVBottomExternalDim", "Bottom External Dimension", CLVExternalDimension, Bottom, (Size{50, 0}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVTopExternalDim, "CLVTopExternalDim", "Top External Dimension", CLVExternalDimension, Top, (Size{50, 100}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVLeftExternalDim, "CLVLeftExternalDim", "Left External Dimension", CLVExternalDimension, Left, (Size{100, 50}))
VELLORAN_SIDE_DIMENSION_CLASS(CLVRightExternalDim, "CLVRightExternalDim", "Right External Dimension", CLVExternalDimension, Right, (Size{0, 50}))

#undef VELLORAN_SIDE_DIMENSION_CLASS

const CLVGraphicClass &CLVExternalDimension::staticGraphicClass()
{
    // Built on the first call, which first builds the superclass record it points to. The lambdas
    // ask for the record again only when they are run, after it is complete.
    static const CLVGraphicClass graphicClass{
        .name = "CLVExternalDimension",
        .superclass = &CLVFullDimension::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVExternalDimension>,
        .menuNameKey = "External Dimension",
        .makeDefault = [](const Rect &bounds) { return defaultFullDimensionWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVExternalDimension>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Connector; },
        .createsByDragging = true,
    };
    return graphicClass;
}

// The base copy knows nothing of the arrow length, so it is carried over here. The side forms
// inherit this and need no copy code of their own.
std::shared_ptr<CLVGraphic> CLVExternalDimension::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVFullDimension::copyWithZone();
    if (auto *external = graphicOfKind<CLVExternalDimension>(copy.get()))
        external->arrowLength_ = arrowLength_;
    return copy;
}

// A non-finite length is ignored and the old one stays. Negative lengths are accepted, and put the
// tails between the witness lines. The drawing path contains the tails, so it has to be
// invalidated with each change.
void CLVExternalDimension::setArrowLengthExternalDimension(double length)
{
    if (!std::isfinite(length))
        return;
    arrowLength_ = length;
    upkeep_.invalidateDrawingPath();
}

// Steps back from the a point against the direction from the first end to the second, while the b
// tail steps forward along it, so one positive length moves both outwards.
Point CLVExternalDimension::aArrowTail() const
{
    const Point a = referencePoints().aRefPoint;
    const double theta = angleBetweenPoints(measuredStart(), measuredEnd());
    return {a.x - arrowLength_ * std::cos(theta), a.y - arrowLength_ * std::sin(theta)};
}

Point CLVExternalDimension::bArrowTail() const
{
    const Point b = referencePoints().bRefPoint;
    const double theta = angleBetweenPoints(measuredStart(), measuredEnd());
    return {b.x + arrowLength_ * std::cos(theta), b.y + arrowLength_ * std::sin(theta)};
}

// The sign comes from comparing the knob's distance to the b point with the span between both
// points. With a at (0, 0) and b at (100, 0), a knob at (-30, 0) is 130 from b and gives 30; one
// at (20, 0) is 80 from b and gives -20. If both points coincide, the length stays positive.
void CLVExternalDimension::setArrowTipLengthFromKnobPoint(Point knob)
{
    const FullDimensionPoints points = referencePoints();
    double length = sideDimensionDistance(knob, points.aRefPoint);
    if (sideDimensionDistance(knob, points.bRefPoint) < sideDimensionDistance(points.aRefPoint, points.bRefPoint))
        length = -length;
    setArrowLengthExternalDimension(length);
}

// The second piece is drawn from its tail inwards, so the whole path begins at the a point and
// ends at the b point, with the tails in the middle of its course.
BezierPath CLVExternalDimension::dimensionPathForDrawing()
{
    const FullDimensionPoints points = referencePoints();
    BezierPath path;
    path.moveTo(points.aRefPoint);
    path.lineTo(aArrowTail());
    path.moveTo(bArrowTail());
    path.lineTo(points.bRefPoint);
    return path;
}

// The tails can reach past what the base measures, so each is added as a rectangle of no size.
Rect CLVExternalDimension::generateVisibleBounds()
{
    Rect bounds = CLVFullDimension::generateVisibleBounds();
    for (const Point tail : {aArrowTail(), bArrowTail()})
        bounds = unionRectWithLines(bounds, Rect{tail, {0, 0}});
    return bounds;
}

// Only the a tail carries a knob, so only it adds a handle rectangle; the b tail adds just its
// point. The adjustment comes last so that it covers the whole union.
Rect CLVExternalDimension::generateSelectedBounds()
{
    Rect bounds = unionRectWithLines(CLVFullDimension::generateSelectedBounds(), handleRectAtPoint(aArrowTail()));
    for (const Point tail : {aArrowTail(), bArrowTail()})
        bounds = unionRectWithLines(bounds, Rect{tail, {0, 0}});
    return adjustBoundsRect(bounds);
}

// Any index above the free dimension's last knob means the arrow knob, the same split that
// resizing uses.
Point CLVExternalDimension::pointForKnob(Index knob)
{
    return knob > kFullDimensionSizeKnob ? aArrowTail() : CLVFullDimension::pointForKnob(knob);
}

// The arrow knob is tested first and so wins where it overlaps one of the base's knobs.
Index CLVExternalDimension::knobUnderPoint(Point point)
{
    if (rectContainsPoint(handleHitRectAtPoint(aArrowTail()), point))
        return kExternalDimensionArrowKnob;
    return CLVFullDimension::knobUnderPoint(point);
}

// The vector is both input and output: it arrives as the requested move and leaves as the distance
// the tail really moved, which differs because the tail is held to its line. On a Bottom form with
// its first end on the left, a request of (-10, 5) lengthens the arrows by 10 and returns (-10,
// 0).
Index CLVExternalDimension::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= kFullDimensionSizeKnob)
        return CLVFullDimension::resizeByMovingKnob(knob, vector, modifierFlags);
    const Point before = aArrowTail();
    setArrowTipLengthFromKnobPoint({before.x + vector.x, before.y + vector.y});
    didChange();
    const Point after = aArrowTail();
    vector = {after.x - before.x, after.y - before.y};
    return knob;
}

void CLVExternalDimension::drawHandlesInView(GraphicViewHost *view)
{
    CLVFullDimension::drawHandlesInView(view);
    if (!matchedGroupNested())
        drawHandleAtPoint(aArrowTail(), view, documentServices().theme.color(kThemeControlHandleColor, windowIsMain()));
}

// The length is written as text with the writer's digits, even when it is still the default.
PlistDictionary CLVExternalDimension::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVFullDimension::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kExternalArrowLengthKey),
                        PlistValue::string(compactNumberString(writing.digits, arrowLength_)));
    return propertyList;
}

// If no finite number is stored under the key, the current length is kept, which is 25 for a new
// graphic.
void CLVExternalDimension::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVFullDimension::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> length = finiteStoredNumber(propertyList, kExternalArrowLengthKey))
        arrowLength_ = *length;
}

} // namespace velloran
