// The vertical and horizontal guides: moves across their direction only, the bounds and drawing
// path stretched over the view, the marker, selection off the active layer, and the grid snap
// along the free axis. Everything is written for the vertical guide; the horizontal guide's
// coordinates are exchanged on the way in and out (x for y, width for height), which is the
// whole of its difference.
#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/guides/CLVGuideLine.h"

#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The marker lies this many half handle widths inside the visible area's edge, is 4 long and 2 wide.
constexpr double kGuideMarkerInsetHalfHandles = 6;
// Off the active layer, the selectable area along the guide.
constexpr double kGuideMarkerSelectHalfHandles = 8;
// The outline of a move-locked guide's marker.
constexpr double kGuideLockedMarkerWidthHalfHandles = 0.15;
// A grid no wider than this does not snap a guide.
constexpr double kGuideMinimumSnapSpacing = 0.001;

Point guideFramePoint(Point p, bool swapped)
{
    return swapped ? Point{p.y, p.x} : p;
}

Rect guideFrameRect(const Rect &r, bool swapped)
{
    return swapped ? Rect{r.origin.y, r.origin.x, r.size.height, r.size.width} : r;
}

// The vector without its component along the guide.
Point guideAcrossOnly(Point v, bool swapped)
{
    Point across = guideFramePoint(v, swapped);
    across.y = 0;
    return guideFramePoint(across, swapped);
}

} // namespace

double CLVAxisGuide::guidePosition() const
{
    const BezierPath &line = path();
    if (line.isEmpty() || line.elementPoints(0).empty())
        return 0;
    return guideFramePoint(line.elementPoints(0)[0], guideAxisSwapped()).x;
}

void CLVAxisGuide::setPosition(double position)
{
    const bool swapped = guideAxisSwapped();
    const Rect v = guideFrameRect(guideViewBounds(), swapped);
    BezierPath line;
    line.moveTo(guideFramePoint({position, v.minY()}, swapped));
    line.lineTo(guideFramePoint({position, v.minY() + v.height()}, swapped));
    setBezPath(std::move(line));
    invalidateBounds();
}

void CLVAxisGuide::moveBy(double dx, double dy)
{
    const Point v = guideAcrossOnly({dx, dy}, guideAxisSwapped());
    CLVGuideLine::moveBy(v.x, v.y);
}

void CLVAxisGuide::moveBoundsWithVector(double dx, double dy)
{
    const Point v = guideAcrossOnly({dx, dy}, guideAxisSwapped());
    CLVGuideLine::moveBoundsWithVector(v.x, v.y);
}

void CLVAxisGuide::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    if (vector)
        *vector = guideAcrossOnly(*vector, guideAxisSwapped());
    CLVGuideLine::movePointAtIndex(index, vector, modifierFlags);
}

Index CLVAxisGuide::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    vector = guideAcrossOnly(vector, guideAxisSwapped());
    return CLVGuideLine::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVAxisGuide::movePointAtIndexToPoint(Index index, Point point)
{
    BezierPath &line = bezPath();
    if (index < 0 || index >= line.elementCount())
        return;
    const PathElement kind = line.elementAt(index);
    if (kind != PathElement::MoveTo && kind != PathElement::LineTo)
        return;
    const bool swapped = guideAxisSwapped();
    Point moved = guideFramePoint(line.elementPoints(index)[0], swapped);
    moved.x = guideFramePoint(point, swapped).x;
    const std::array<Point, 1> points{guideFramePoint(moved, swapped)};
    line.setElementPoints(index, points);
}

Rect CLVAxisGuide::generateHiddenBounds()
{
    const bool swapped = guideAxisSwapped();
    const Rect v = guideFrameRect(guideViewBounds(), swapped);
    const Rect bounds = guideFrameRect({guidePosition(), v.minY(), 0, v.height()}, swapped);
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

std::optional<BezierPath> CLVAxisGuide::bezPathForDrawing()
{
    BezierPath &line = bezPath();
    if (line.elementCount() < 2)
        return line;
    const bool swapped = guideAxisSwapped();
    const Rect v = guideFrameRect(guideViewBounds(), swapped);
    const double x = guidePosition();
    // The stored points follow the view's extent whenever the guide is drawn.
    const std::array<Point, 1> start{guideFramePoint({x, v.minY()}, swapped)};
    const std::array<Point, 1> end{guideFramePoint({x, v.minY() + v.height()}, swapped)};
    line.setElementPoints(0, start);
    line.setElementPoints(1, end);
    return line;
}

BezierPath CLVAxisGuide::guideMarkerPath() const
{
    const bool swapped = guideAxisSwapped();
    const double h = guideHalfHandleWidth();
    const Rect visible = guideFrameRect(guideVisibleRect(), swapped);
    const double x0 = guidePosition();
    const double y0 = visible.minY() + kGuideMarkerInsetHalfHandles * h;
    const std::array<Point, 6> corners{{{x0, y0},
                                        {x0 + h, y0 + h},
                                        {x0 + h, y0 + 3 * h},
                                        {x0, y0 + 4 * h},
                                        {x0 - h, y0 + 3 * h},
                                        {x0 - h, y0 + h}}};
    BezierPath marker;
    marker.moveTo(guideFramePoint(corners[0], swapped));
    for (std::size_t i = 1; i < corners.size(); ++i)
        marker.lineTo(guideFramePoint(corners[i], swapped));
    marker.closePath();
    return marker;
}

void CLVAxisGuide::drawHandlesInView(GraphicViewHost *)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const DocumentControllerHost *controller = graphicController();
    const GraphicsColor color = documentServices().theme.color(kThemeGraphicHandleColor, controller ? controller->windowIsMain() : true);
    BezierPath marker = guideMarkerPath();
    if (moveLock()) {
        marker.setLineWidth(kGuideLockedMarkerWidthHalfHandles * guideHalfHandleWidth());
        context->setStrokeColor(color);
        context->strokePath(marker);
    } else {
        context->setFillColor(color);
        context->fillPath(marker);
    }
}

Rect CLVAxisGuide::selectionBounds()
{
    const CLVDocument *document = graphicDocument();
    if (!document || graphicLayer() == editContextOf(document)->activeLayer())
        return CLVGuideLine::selectionBounds();
    const bool swapped = guideAxisSwapped();
    const DocumentControllerHost *controller = graphicController();
    const double d = controller ? controller->graphicHitDistance() : 0;
    const double h = guideHalfHandleWidth();
    const Rect visible = guideFrameRect(guideVisibleRect(), swapped);
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    const double x = drawn && !drawn->isEmpty() && !drawn->elementPoints(0).empty()
                         ? guideFramePoint(drawn->elementPoints(0)[0], swapped).x
                         : guidePosition();
    return guideFrameRect({x - d, visible.minY(), 2 * d, kGuideMarkerSelectHalfHandles * h}, swapped);
}

Point CLVAxisGuide::snapVectorPointer(Point *vector, Point fromPoint, Point gridOrigin, double spacing)
{
    const bool swapped = guideAxisSwapped();
    Point v = vector ? guideFramePoint(*vector, swapped) : kZeroPoint;
    const Point p = guideFramePoint(fromPoint, swapped);
    const Point o = guideFramePoint(gridOrigin, swapped);
    double x = p.x + v.x;
    if (spacing > kGuideMinimumSnapSpacing) {
        // The distance to the origin rounded to whole grid steps, halves away from zero.
        const double r = x - o.x;
        const double steps = std::trunc((std::fabs(r) + spacing / 2) / spacing);
        x = o.x + std::copysign(spacing * steps, r);
    }
    v.x = x - p.x;
    if (vector)
        *vector = guideFramePoint(v, swapped);
    return guideFramePoint({x, p.y + v.y}, swapped);
}

} // namespace velloran
