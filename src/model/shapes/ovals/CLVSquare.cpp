// The square: its outline, its box creation along the diagonal, its conversions, filled shapes
// and reports. Its four resize modes are in CLVSquareResize.cpp.
#include "model/shapes/ovals/CLVSquare.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "model/graphic/MeasurementReport.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Builds squares and turns them into other shapes, keeping the sides equal by funnelling outline
// creation through one override that averages width and height. Creation drags reduce the mouse
// position to a square in the right quadrant and pass it to that override, as does the split into
// filled shapes. Conversions compare class descriptors by address, try the rectangle's conversions
// first and then build a four-sided polygon. Style changes are made on a copy that is then shared
// as const, so a style held by another graphic is not altered.
std::shared_ptr<const CLVGraphicStyle> changedSquareStyle(const CLVGraphic &graphic,
                                                          void (*change)(CLVMutableGraphicStyle &, const std::optional<Color> &),
                                                          const std::optional<Color> &color)
{
    CLVMutableGraphicStyle style = graphic.graphicStyle() ? CLVMutableGraphicStyle(*graphic.graphicStyle())
                                                          : CLVMutableGraphicStyle();
    change(style, color);
    return std::make_shared<const CLVGraphicStyle>(style);
}

} // namespace

const CLVGraphicClass &CLVSquare::staticGraphicClass()
{
    // Built once, on the first call. Its address is the identity of the class, which the
    // conversion methods compare, so callers must keep references to it and not copies.
    static const CLVGraphicClass graphicClass{
        .name = kCLVSquareClassName,
        .superclass = &CLVRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVSquare>,
        .menuNameKey = "Square",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVSquare>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
        .detailsPage = "Square",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVSquare::graphicClass() const
{
    return staticGraphicClass();
}

void CLVSquare::bezCreateWithRect(const Rect &rect)
{
    // A request of 30 by 10 becomes 20 by 20 at the same origin. Sides that are already equal pass
    // through unchanged, so callers with a finished square can use this too.
    const double side = (rect.width() + rect.height()) / 2;
    CLVRectangle::bezCreateWithRect({rect.minX(), rect.minY(), side, side});
}

// --- creation -------------------------------------------------------------------------------------

void CLVSquare::movePointAtIndexForCreate(Index, Point point)
{
    const Point c = pivotFromPoint(point);
    // The pivot-to-point distance is taken as the diagonal, so the side is that distance over the
    // square root of two. From (0, 0) to (30, 40) the distance is 50 and the side about 35.36; the
    // far corner then lies on the diagonal, not under the mouse.
    const double side = pointDistance(c, point) / std::numbers::sqrt2;
    // Quadrants on the flipped canvas: 0 right and down, 1 left and down, 2 left and up, 3 right
    // and up.
    const double angle = normalizeAngle(angleBetweenPoints(c, point));
    // This placement already suits quadrant 0; the branches below shift the origin so that the
    // pivot stays a corner in the other three. A point on the pivot gives side 0, and then no
    // shift has an effect.
    Rect square{c.x, c.y, side, side};
    if (angle > std::numbers::pi / 2 && angle <= std::numbers::pi)
        square.origin.x -= side;
    else if (angle > std::numbers::pi && angle <= 3 * std::numbers::pi / 2)
        square.origin = {c.x - side, c.y - side};
    else if (angle > 3 * std::numbers::pi / 2)
        square.origin.y -= side;
    bezCreateWithRect(square);
}

Point CLVSquare::guidelineCorrectedCreationPoint(Point press, Point unsnapped, Point snapped)
{
    const bool xMoved = std::abs(snapped.x - unsnapped.x) > kSquareSnapMoveTolerance;
    const bool yMoved = std::abs(snapped.y - unsnapped.y) > kSquareSnapMoveTolerance;
    // The diagonal of the quadrant the mouse is in: x - x0 = ±(y - y0), the sign that of the
    // drag's own two components, so the corner stays on the mouse's side of the press point.
    const double sign = ((unsnapped.x - press.x) * (unsnapped.y - press.y)) < 0 ? -1 : 1;
    // The snapped coordinate is kept and the other one is derived from it. With press (10, 10),
    // unsnapped (38, -15) and snapped (38, -20), the sign is -1 and x becomes 10 + 30 = 40, so
    // both components measure 30.
    if (yMoved && !xMoved)
        return {press.x + sign * (snapped.y - press.y), snapped.y};
    if (xMoved && !yMoved)
        return {snapped.x, press.y + sign * (snapped.x - press.x)};
    // With both axes moved, or neither, the point is returned as snapped. It may then lie off the
    // diagonal.
    return snapped;
}

// --- transforms and conversions ---------------------------------------------------------------------

const CLVGraphicClass *CLVSquare::conversionClassForScaling() const
{
    return &CLVRectangle::staticGraphicClass();
}

const CLVGraphicClass *CLVSquare::conversionClassForFreeTransform() const
{
    return &CLVBezier::staticGraphicClass();
}

const CLVGraphicClass *CLVSquare::conversionClassForRotation() const
{
    // A square is stored as an upright origin and side, with no angle; the polygon has a start
    // angle that can hold a rotation.
    return &CLVEquilateralPolygon::staticGraphicClass();
}

bool CLVSquare::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &staticGraphicClass())
        return false;
    return CLVRectangle::acceptsConvertToClass(graphicClass) || &graphicClass == &CLVRectangle::staticGraphicClass()
           || &graphicClass == &CLVEquilateralPolygon::staticGraphicClass();
}

CLVGraphic::GraphicList CLVSquare::convertToClass(const CLVGraphicClass &graphicClass)
{
    // The parameter hides the method of the same name, so this-> is needed to reach it. An empty
    // list means that no conversion took place.
    if (&graphicClass == &this->graphicClass())
        return {};
    if (GraphicList converted = CLVRectangle::convertToClass(graphicClass); !converted.empty())
        return converted;
    if (&graphicClass != &CLVEquilateralPolygon::staticGraphicClass())
        return {};
    auto polygon = std::make_shared<CLVEquilateralPolygon>();
    polygon->clvinitWithCLVBez(*this);
    const Rect r = hiddenBounds();
    polygon->setSidesStellate(4);
    polygon->setCenterStellate(r.center());
    // The polygon is described by its corner circle, so the radius is half the diagonal. A square
    // of side 10 gives about 7.07, and the start angle of a quarter of pi puts the vertices on the
    // square's corners.
    polygon->setRadiusStellate(pointDistance(r.origin, r.center()));
    polygon->setStartAngleStellate(std::numbers::pi / 4);
    // The outline is built from the sides, centre, radius and angle, so these have to be set
    // beforehand.
    polygon->bezCreate();
    polygon->setGraphicDocument(graphicDocument());
    polygon->invalidateBounds();
    return {polygon};
}

void CLVSquare::convertToFilledShapes(GraphicList &shapes)
{
    const auto &style = graphicStyle();
    // Only a mitre join gives the stroke's outer edge sharp corners that a larger square can
    // match. Other joins, and squares without a fill, are left to the rectangle.
    if (!style || !style->drawsFill() || style->lineJoinStyle() != LineJoin::Miter) {
        CLVRectangle::convertToFilledShapes(shapes);
        return;
    }
    const double halfLine = style->lineWidth() / 2;
    const Rect r = hiddenBounds();
    auto outer = std::make_shared<CLVSquare>();
    outer->clvinitWithCLVBez(*this);
    outer->loadNullProperties();
    // The line straddles the outline, so its outer edge lies half a line width outside. Side 100
    // with line width 10 gives an outer square of 110 and an inner one of 90.
    outer->bezCreateWithRect(rectInset(r, -halfLine, -halfLine));
    // The change is passed as a plain function pointer, so the lambda can't capture anything; the
    // line colour travels as the separate argument.
    outer->setGraphicStyle(changedSquareStyle(
        *outer,
        [](CLVMutableGraphicStyle &changed, const std::optional<Color> &lineColor) {
            changed.setDrawsFill(true);
            changed.setFillColor(lineColor);
            changed.setDrawsLine(false);
        },
        style->lineColor()));
    auto inner = std::make_shared<CLVSquare>();
    inner->clvinitWithCLVBez(*this);
    inner->bezCreateWithRect(rectInset(r, halfLine, halfLine));
    inner->setGraphicStyle(changedSquareStyle(
        *inner, [](CLVMutableGraphicStyle &changed, const std::optional<Color> &) { changed.setDrawsLine(false); }, {}));
    // The outer square is appended first, so the list order puts the line-coloured square before
    // the one that holds the fill.
    for (const std::shared_ptr<CLVSquare> &shape : {outer, inner}) {
        shape->setGraphicDocument(graphicDocument());
        shape->invalidateBounds();
        shapes.push_back(shape);
    }
}

std::shared_ptr<CLVGraphic> CLVSquare::convertForLibrary()
{
    GraphicList converted = convertToClass(CLVRectangle::staticGraphicClass());
    // A library item is a single graphic, so any result other than exactly one gives null.
    return converted.size() == 1 ? converted.front() : nullptr;
}

bool CLVSquare::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportArea || CLVRectangle::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVSquare::dimensionReport(std::int32_t kind, Index index,
                                                                     const CLVConnectorSpec *spec)
{
    if (kind == kReportArea) {
        // The width alone is enough because the outline is always built with equal sides.
        const double side = hiddenBounds().width();
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithArea(side * side)};
    }
    return CLVRectangle::dimensionReport(kind, index, spec);
}

} // namespace velloran
