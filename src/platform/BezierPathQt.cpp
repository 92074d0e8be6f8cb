// Conversion between the Bezier path and QPainterPath, used only to draw, clip and stroke.
#include "platform/BezierPath.h"

#include <QPainterPath>

#include <algorithm>

namespace velloran {

QPainterPath BezierPath::toQPainterPath() const
{
    QPainterPath out;
    toQPainterPath(out);
    return out;
}

void BezierPath::toQPainterPath(QPainterPath &out) const
{
    out.clear();
    out.setFillRule(windingRule() == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    const Index count = elementCount();
    // Room for what Qt stores: three elements a curve, and a line back to its start that a close
    // may add in place of the close. Paths are kept in this form (PainterPathCache): no more room.
    out.reserve(static_cast<int>(std::min<Index>(count + 2 * curveCount(), 1 << 20)));
    for (Index i = 0; i < count; ++i) {
        const auto pts = elementPoints(i);
        switch (elementAt(i)) {
        case PathElement::MoveTo:
            out.moveTo(toQPointF(pts[0]));
            break;
        case PathElement::LineTo:
            out.lineTo(toQPointF(pts[0]));
            break;
        case PathElement::CurveTo:
            out.cubicTo(toQPointF(pts[0]), toQPointF(pts[1]), toQPointF(pts[2]));
            break;
        case PathElement::QuadraticCurveTo:
            out.quadTo(toQPointF(pts[0]), toQPointF(pts[1]));
            break;
        case PathElement::ClosePath:
            out.closeSubpath();
            break;
        }
    }
}

// Qt keeps no close element: closeSubpath adds a line back to the start when the path is not
// already there, and Qt strokes every subpath that ends on its start as closed. So a subpath
// whose last element ends exactly on its start comes back closed: a final line there becomes the
// close-path itself, a final curve is kept and followed by one. Curves come back as cubics
// (Qt stores quadratics as cubics too).
BezierPath BezierPath::fromQPainterPath(const QPainterPath &path)
{
    BezierPath out;
    out.setWindingRule(path.fillRule() == Qt::OddEvenFill ? WindingRule::EvenOdd : WindingRule::NonZero);
    const int count = path.elementCount();
    const auto endsSubpath = [&](int next) {
        return next >= count || path.elementAt(next).type == QPainterPath::MoveToElement;
    };
    Point start;
    int drawn = 0; // drawing elements so far in this subpath
    int i = 0;
    while (i < count) {
        const QPainterPath::Element e = path.elementAt(i);
        const Point p{e.x, e.y};
        if (e.type == QPainterPath::MoveToElement) {
            out.moveTo(p);
            start = p;
            drawn = 0;
            ++i;
            continue;
        }
        const bool cubic = e.type == QPainterPath::CurveToElement && i + 2 < count
            && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement
            && path.elementAt(i + 2).type == QPainterPath::CurveToDataElement;
        if (cubic) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            const Point endPoint{end.x, end.y};
            out.curveTo(endPoint, p, {c2.x, c2.y});
            i += 3;
            if (endsSubpath(i) && endPoint == start)
                out.closePath();
        } else {
            // A line, or a stray curve-data element of a malformed path, read as a line.
            ++i;
            if (drawn > 0 && endsSubpath(i) && p == start)
                out.closePath();
            else
                out.lineTo(p);
        }
        ++drawn;
    }
    return out;
}

} // namespace velloran
