// The line's lock marks and its hit test.
#include "model/line/CLVLine.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/DashedLineStroke.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Marks need a line longer than this many half handle widths.
constexpr double kLineLockMarkMinimumHalfHandles = 6;
// Times half a handle width, so the marks thicken with the handles: a half width of 3 gives a
// stroke of about 1.
constexpr double kLineLockMarkWidthFactor = 0.333;

Point lineMarkDirection(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

bool CLVLine::drawsOwnDashes() const
{
    // With an active crossover the answer is false even for a dashed line, and strokePath then
    // leaves the stroke to the base.
    const std::shared_ptr<const CLVDashPattern> pattern = dashPattern();
    return pattern && pattern->dash() && !activeCrossOver();
}

void CLVLine::strokePath(const BezierPath &path)
{
    // The path handed in is tested, not the line's own, since it may have another shape; one that
    // does not begin with a move-to and a line-to goes to the base.
    const bool straight = path.elementCount() >= 2 && path.elementAt(0) == PathElement::MoveTo
                          && path.elementAt(1) == PathElement::LineTo;
    if (!drawsOwnDashes() || !straight) {
        CLVBezier::strokePath(path);
        return;
    }
    const Point start = path.elementPoints(0).front();
    const Point end = path.elementPoints(1).front();
    // The caller's path is const, so the dash stroke works on a copy.
    BezierPath dashed = path;
    strokeDashedLine(*dashPattern(), dashed, start, end, angleBetweenPoints(start, end));
}

bool CLVLine::loadLockMarkPoints(std::array<Point, 4> &corners) const
{
    const DocumentControllerHost *controller = graphicController();
    const double h = controller ? controller->graphicHalfHandleWidth() : 0;
    Point p0, p1;
    // With a half handle width of 3 the line must be longer than 18. One from (0, 0) to (20, 0)
    // passes and gets the corners (13, 3), (13, -3), (7, -3) and (7, 3). On false the corners are
    // not written.
    if (!loadLinePoints(&p0, &p1) || distanceBetweenPoints(p0, p1) <= kLineLockMarkMinimumHalfHandles * h)
        return false;
    const Point middle = 0.5 * (p0 + p1);
    double angle = angleBetweenPoints(p0, p1);
    const Point along = lineMarkDirection(angle);
    angle = normalizeAngle(angle + M_PI / 2);
    const Point across = lineMarkDirection(angle);
    // The order goes round the square, and drawHandlesInView relies on it: 0-1 and 2-3 cross the
    // line, 0-3 and 1-2 run along it.
    corners[0] = middle + h * along + h * across;
    corners[1] = middle + h * along - h * across;
    corners[2] = middle - h * along - h * across;
    corners[3] = middle - h * along + h * across;
    return true;
}

void CLVLine::drawHandlesInView(GraphicViewHost *view)
{
    CLVPath::drawHandlesInView(view);
    const std::shared_ptr<const CLVLock> &lock = clvLock();
    if (matchedGroupNested() || path().elementCount() < 2 || !lock)
        return;
    if (!lock->lengthLock() && !lock->centerLock() && !lock->angleLock())
        return;
    std::array<Point, 4> c;
    GraphicsContext *context = GraphicsContext::current();
    if (context && loadLockMarkPoints(c)) {
        const DocumentControllerHost *controller = graphicController();
        const double h = controller ? controller->graphicHalfHandleWidth() : 0;
        BezierPath marks;
        marks.setLineWidth(kLineLockMarkWidthFactor * h);
        marks.setLineCapStyle(LineCap::Butt);
        // The length lock shows as two bars across the line and the angle lock as two bars along
        // it, so both together close the square.
        if (lock->lengthLock()) {
            marks.moveTo(c[0]);
            marks.lineTo(c[1]);
            marks.moveTo(c[2]);
            marks.lineTo(c[3]);
        }
        if (lock->angleLock()) {
            marks.moveTo(c[0]);
            marks.lineTo(c[3]);
            marks.moveTo(c[1]);
            marks.lineTo(c[2]);
        }
        context->setStrokeColor(graphicHandleColor());
        context->strokePath(marks);
    }
    // Outside the block above, so the centre mark is drawn even on a line too short for the
    // square.
    if (lock->centerLock())
        drawCenterLock();
}

bool CLVLine::graphicHitPoint(Point point, double tolerance)
{
    // Knobs are tried first, since they can reach outside the box tested below.
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    Point p0, p1;
    if (!loadLinePoints(&p0, &p1))
        p0 = p1 = {};
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // A brush paints along the same straight line, so the same distance test serves it.
    const double t = tolerance + (style && (style->drawsLine() || brushIsOn()) ? style->lineWidth() / 2 : 0);
    // The box is grown by the tolerance plus half the stroke: a tolerance of 3 and a width of 4
    // give 5. It also limits how far past the ends a point can hit.
    if (point.x < std::min(p0.x, p1.x) - t || point.x > std::max(p0.x, p1.x) + t
        || point.y < std::min(p0.y, p1.y) - t || point.y > std::max(p0.y, p1.y) + t)
        return false;
    // A nearly horizontal or vertical line is hit anywhere in its box.
    if (tolerance > std::fabs(p0.x - p1.x) || tolerance > std::fabs(p0.y - p1.y))
        return true;
    // Reached only when the line spans at least the tolerance in both directions.
    return distanceFromPointToLine(point, p0, p1) <= t;
}

std::optional<BezierPath> CLVLine::flowAroundPathFilled(bool *filled)
{
    // The caller may pass null when it does not need the flag; a line encloses nothing, so the
    // answer is always unfilled.
    if (filled)
        *filled = false;
    return path();
}

} // namespace velloran
