// The continuous Bezier's handles: one control line per joint, through the vertex from its
// incoming to its outgoing handle, so that the user sees each joint as one smooth tangent.
#include "model/hosts/DocumentServices.h"
#include "model/path/variants/CLVContinuousBezier.h"

#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/variants/SmoothJointKnobs.h"
#include "platform/GraphicsContext.h"

#include <optional>

namespace velloran {

namespace {

// "CLV_Bezier_Handle": the colour of the dashed link between subpaths.
constexpr Index kThemeContinuousSubpathLink = 8;
// The link is 0.4 half handles wide, dashed 6 widths on and 6 / 1.75 widths off.
constexpr double kContinuousLinkWidth = 0.4;
constexpr double kContinuousLinkDash = 6;
constexpr double kContinuousLinkSpaceDivisor = 1.75;

Point continuousVertex(const BezierPath &path, Index element)
{
    const std::span<const Point> points = path.elementPoints(element);
    return points.empty() ? kZeroPoint : points.back();
}

// The closing cubic of the subpath that starts with the move-to at `start`, when its end lies
// within reach of the start: the element before the subpath's close.
std::optional<Index> continuousClosingCubic(const BezierPath &path, Index start, double reach)
{
    const Point origin = continuousVertex(path, start);
    for (Index j = start + 2; j < path.elementCount(); ++j) {
        const PathElement kind = path.elementAt(j);
        if (kind == PathElement::MoveTo)
            return std::nullopt;
        if (kind == PathElement::ClosePath) {
            if (path.elementAt(j - 1) == PathElement::CurveTo && pointDistance(continuousVertex(path, j - 1), origin) < reach)
                return j - 1;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

void CLVContinuousBezier::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    const BezierPath &p = path();
    const Index n = p.elementCount();
    if (!context || n < 3)
        return;
    const double h = smoothJointCloseReach(*this);
    const bool main = !graphicController() || graphicController()->windowIsMain();
    const bool showControls = !matchedGroupNested();
    const GraphicsColor line = controlHandleColor();
    auto controlLine = [&](Point from, Point to) {
        if (showControls)
            drawControlLine(from, to, line);
    };
    auto controlHandle = [&](Point at, const GraphicsColor &color) {
        if (showControls)
            drawHandleAtPoint(at, view, color);
    };
    // Whether the joint at the current subpath's start has been drawn as one.
    bool startJointDrawn = false;
    Point subpathStart = kZeroPoint;
    for (Index i = 0; i < n; ++i) {
        Point points[3];
        const PathElement kind = p.elementAt(i, points);
        if (kind == PathElement::MoveTo) {
            subpathStart = points[0];
            startJointDrawn = false;
            if (i >= 2) {
                // A dashed link from the end of the nearest earlier drawn element.
                Index back = i - 1;
                while (back >= 1 && (p.elementAt(back) == PathElement::MoveTo || p.elementAt(back) == PathElement::ClosePath))
                    --back;
                const PathElement backKind = p.elementAt(back);
                if (backKind == PathElement::LineTo || backKind == PathElement::CurveTo) {
                    BezierPath link;
                    link.moveTo(continuousVertex(p, back));
                    link.lineTo(points[0]);
                    const double width = kContinuousLinkWidth * h;
                    link.setLineWidth(width);
                    link.setLineCapStyle(LineCap::Round);
                    link.setLineDash({kContinuousLinkDash * width, kContinuousLinkDash * width / kContinuousLinkSpaceDivisor}, 0);
                    context->setStrokeColor(documentServices().theme.color(kThemeContinuousSubpathLink, main));
                    context->strokePath(link);
                }
            }
            if (i + 1 < n && p.elementAt(i + 1) == PathElement::CurveTo) {
                const Point firstControl = p.elementPoints(i + 1)[0];
                if (const std::optional<Index> closing = continuousClosingCubic(p, i, h)) {
                    const Point closingControl = p.elementPoints(*closing)[1];
                    controlLine(firstControl, closingControl);
                    controlHandle(firstControl, control1HandleColorForIndex(i + 1));
                    controlHandle(closingControl, control2HandleColorForIndex(*closing));
                    startJointDrawn = true;
                } else {
                    controlLine(points[0], firstControl);
                    controlHandle(firstControl, control1HandleColorForIndex(i + 1));
                }
            }
            drawHandleAtPoint(points[0], view, graphicHandleColorForIndex(i));
            continue;
        }
        if (kind == PathElement::ClosePath)
            continue;
        if (kind == PathElement::QuadraticCurveTo) {
            drawHandleAtPoint(points[1], view, graphicHandleColorForIndex(i));
            continue;
        }
        const bool cubic = kind == PathElement::CurveTo;
        const Point vertex = cubic ? points[2] : points[0];
        if (i == n - 1) {
            if (cubic) {
                controlLine(points[1], vertex);
                controlHandle(points[1], control2HandleColorForIndex(i));
            }
            drawHandleAtPoint(vertex, view, graphicHandleColorForIndex(i));
            continue;
        }
        if (p.elementAt(i + 1) == PathElement::ClosePath) {
            if (cubic && !startJointDrawn) {
                controlLine(points[1], vertex);
                controlHandle(points[1], control2HandleColorForIndex(i));
            }
            drawHandleAtPoint(vertex, view, graphicHandleColorForIndex(i));
            // The close, and a move-to back onto the closed subpath's start, are passed over.
            ++i;
            if (i + 1 < n && p.elementAt(i + 1) == PathElement::MoveTo && pointDistance(continuousVertex(p, i + 1), subpathStart) < h)
                ++i;
            continue;
        }
        const bool nextCubic = p.elementAt(i + 1) == PathElement::CurveTo;
        const Point incoming = cubic ? points[1] : vertex;
        const Point outgoing = nextCubic ? p.elementPoints(i + 1)[0] : vertex;
        controlLine(incoming, outgoing);
        drawHandleAtPoint(vertex, view, graphicHandleColorForIndex(i));
        if (cubic)
            controlHandle(points[1], control2HandleColorForIndex(i));
        if (nextCubic)
            controlHandle(outgoing, control1HandleColorForIndex(i + 1));
    }
}

} // namespace velloran
