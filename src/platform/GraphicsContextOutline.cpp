// Every call writes what BezierPath::toQPainterPath would write for the elements the same call
// leaves in a BezierPath: a move-to, line, curve or close as it comes, except the move-to a close
// leaves behind, which a BezierPath replaces by the next move-to and so is written only once
// something else follows (or the path is taken).
#include "platform/GraphicsContextOutline.h"

namespace velloran {

namespace {

QPointF qPoint(Point p) { return {p.x, p.y}; }

} // namespace

void GraphicsOutline::settleClosingMove()
{
    if (!closedAndMoved_)
        return;
    path_.moveTo(qPoint(closingMove_));
    closedAndMoved_ = false;
}

void GraphicsOutline::moveTo(Point p)
{
    subpathStart_ = p;
    if (closedAndMoved_) {
        closingMove_ = p;
        return;
    }
    if (lastIsClose_) {
        // A close without its move-to (appended from another path): this move-to follows it.
        lastIsClose_ = false;
        closedAndMoved_ = true;
        closingMove_ = p;
        empty_ = false;
        return;
    }
    path_.moveTo(qPoint(p));
    empty_ = false;
}

void GraphicsOutline::startDrawing()
{
    if (empty_) {
        // A line from nothing starts at the origin, as it does on a BezierPath.
        path_.moveTo(QPointF(0, 0));
        subpathStart_ = kZeroPoint;
        empty_ = false;
    }
    settleClosingMove();
    lastIsClose_ = false;
}

void GraphicsOutline::lineTo(Point p)
{
    startDrawing();
    path_.lineTo(qPoint(p));
}

void GraphicsOutline::curveTo(Point end, Point control1, Point control2)
{
    startDrawing();
    path_.cubicTo(qPoint(control1), qPoint(control2), qPoint(end));
}

void GraphicsOutline::quadraticCurveTo(Point end, Point control)
{
    startDrawing();
    path_.quadTo(qPoint(control), qPoint(end));
}

void GraphicsOutline::closePath()
{
    if (empty_ || closedAndMoved_)
        return;
    path_.closeSubpath();
    lastIsClose_ = false;
    closedAndMoved_ = true;
    closingMove_ = subpathStart_;
}

void GraphicsOutline::appendPath(const BezierPath &other)
{
    const Index count = other.elementCount();
    if (count == 0)
        return;
    Index first = 0;
    Point points[3];
    if (closedAndMoved_ && other.elementAt(0, points) == PathElement::MoveTo) {
        closingMove_ = points[0];
        subpathStart_ = points[0];
        first = 1;
    }
    // The elements as they stand, as BezierPath::appendPath copies them.
    for (Index i = first; i < count; ++i) {
        switch (other.elementAt(i, points)) {
        case PathElement::MoveTo:
            subpathStart_ = points[0];
            if (lastIsClose_) {
                lastIsClose_ = false;
                closedAndMoved_ = true;
                closingMove_ = points[0];
            } else {
                settleClosingMove();
                path_.moveTo(qPoint(points[0]));
            }
            break;
        case PathElement::LineTo:
            settleClosingMove();
            lastIsClose_ = false;
            path_.lineTo(qPoint(points[0]));
            break;
        case PathElement::CurveTo:
            settleClosingMove();
            lastIsClose_ = false;
            path_.cubicTo(qPoint(points[0]), qPoint(points[1]), qPoint(points[2]));
            break;
        case PathElement::QuadraticCurveTo:
            settleClosingMove();
            lastIsClose_ = false;
            path_.quadTo(qPoint(points[0]), qPoint(points[1]));
            break;
        case PathElement::ClosePath:
            settleClosingMove();
            lastIsClose_ = true;
            path_.closeSubpath();
            break;
        }
        empty_ = false;
    }
}

void GraphicsOutline::removeAllPoints()
{
    path_.clear();
    empty_ = true;
    closedAndMoved_ = false;
    lastIsClose_ = false;
    subpathStart_ = kZeroPoint;
}

const QPainterPath &GraphicsOutline::painterPath()
{
    settleClosingMove();
    path_.setFillRule(settings_.windingRule() == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    return path_;
}

} // namespace velloran
