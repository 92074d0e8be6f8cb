// How a Bitmap Radial fill with a radial shape paints a graphic: in one pass, through Qt's
// two-circle radial gradient (end circle, focal point and focal radius, with its spread) laid
// under the brush transform that maps the end circle's unit circle onto the graphic's bounds, so
// an ellipse or a skewed one draws exactly, on screen, in PNG and PDF output and in print alike.
#include "attributes/CLVGradientFill.h"

#include "platform/GraphicsContext.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velloran {

namespace {

QColor radialShapeQColor(const std::optional<Color> &color)
{
    if (!color)
        return QColor(Qt::transparent);
    const GraphicsColor c = graphicsColorFromColor(*color);
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.red, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.green, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.blue, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.alpha, 0.0, 1.0)));
}

// The stops along the run from the focal circle (0, the end colour) to the end circle (1, the
// start colour): each intermediate colour at 1 − its transition.
QGradientStops radialShapeStops(const CLVGradientFill &fill)
{
    QGradientStops stops;
    const auto &colors = fill.intermediateColors();
    const auto &transitions = fill.intermediateTransitions();
    const std::size_t count = transitions.size() >= colors.size() ? colors.size() : 0;
    stops.reserve(static_cast<qsizetype>(count + 2));
    stops.append({0.0, radialShapeQColor(fill.endGradientColor())});
    for (std::size_t i = count; i-- > 0;) {
        const double transition = std::clamp(std::isfinite(transitions[i]) ? transitions[i] : 0.0, 0.0, 1.0);
        stops.append({1 - transition, radialShapeQColor(colors[i])});
    }
    stops.append({1.0, radialShapeQColor(fill.startGradientColor())});
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QGradientStop &a, const QGradientStop &b) { return a.first < b.first; });
    // Qt keeps one colour per position: two colours at one place (a sharp edge, common in
    // repeated runs) are set a hair apart, else the first would be lost.
    constexpr double kStopSeparation = 1e-6;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (stops[i].first <= stops[i - 1].first)
            stops[i].first = std::min(1.0, stops[i - 1].first + kStopSeparation);
    }
    for (qsizetype i = stops.size() - 2; i >= 0; --i) {
        if (stops[i].first >= stops[i + 1].first)
            stops[i].first = std::max(0.0, stops[i + 1].first - kStopSeparation);
    }
    return stops;
}

QGradient::Spread radialShapeSpread(GradientSpread spread)
{
    switch (spread) {
    case GradientSpread::Reflect:
        return QGradient::ReflectSpread;
    case GradientSpread::Repeat:
        return QGradient::RepeatSpread;
    default:
        return QGradient::PadSpread;
    }
}

} // namespace

void CLVGradientFill::drawRadialShape(GraphicsContext &context, const BezierPath &outline) const
{
    if (!radialShape_ || outline.isEmpty())
        return;
    const Rect bounds = outline.bounds();
    // A flat outline encloses nothing, and its bounds give the ellipse no size to map onto.
    if (!(bounds.width() > 0) || !(bounds.height() > 0))
        return;
    const GradientRadialShape &shape = *radialShape_;
    Point focus = shape.focus;
    double focalRadius = shape.focalRadius;
    // A focal circle touching the end circle from inside (a focus on the edge, when the focal
    // radius is 0) makes the limit of a cone: every circle touches the end circle at one point,
    // and they cover the half of the plane on the centre's side of the tangent there. Qt cannot
    // solve that case, so the focus is moved a hair towards the centre (which covers the whole
    // plane alike inside that half) and the drawing is cut to the half. Two equal circles on
    // one centre paint nothing.
    constexpr double kTangentNudge = 1e-4;
    const double apart = std::hypot(focus.x, focus.y);
    const double tangent = std::fabs(1 - focalRadius);
    std::optional<Point> halfPlaneNormal;
    if (std::fabs(apart - tangent) <= kTangentNudge * std::max(1.0, focalRadius)) {
        if (!(apart > 0))
            return;
        // The circles touch where the end circle meets the line through both centres, on the
        // focus's side when the focal circle is the smaller one, else on the other.
        const double side = focalRadius < 1 ? 1 : -1;
        halfPlaneNormal = Point{side * focus.x / apart, side * focus.y / apart};
        const double moved = (1 - kTangentNudge) * tangent / apart;
        focus = {focus.x * moved, focus.y * moved};
    }
    // The end circle is the unit circle; the brush transform carries it into the drawing.
    QRadialGradient gradient(QPointF(0, 0), 1, toQPointF(focus), focalRadius);
    gradient.setSpread(radialShapeSpread(shape.spread));
    gradient.setStops(radialShapeStops(*this));
    AffineTransform toDrawing = shape.ellipse;
    toDrawing.append(AffineTransform{bounds.width(), 0, 0, bounds.height(), bounds.minX(), bounds.minY()});
    const QTransform brushTransform(toDrawing.m11, toDrawing.m12, toDrawing.m21, toDrawing.m22, toDrawing.tX,
                                    toDrawing.tY);
    QBrush brush(gradient);
    brush.setTransform(brushTransform);
    QPainterPath halfPlane;
    if (halfPlaneNormal) {
        // The half plane as a rectangle in the end circle's space, reaching past every corner of
        // the bounds.
        double reach = 2;
        if (const std::optional<AffineTransform> back = toDrawing.inverted()) {
            for (const Point corner : {Point{bounds.minX(), bounds.minY()}, Point{bounds.maxX(), bounds.minY()},
                                       Point{bounds.minX(), bounds.maxY()}, Point{bounds.maxX(), bounds.maxY()}}) {
                const Point p = back->transformPoint(corner);
                reach = std::max(reach, std::hypot(p.x, p.y) + 2);
            }
        }
        const Point n = *halfPlaneNormal;
        const Point across{-n.y, n.x};
        QPolygonF rectangle;
        for (const auto &[along, side] : {std::pair{1.0, reach}, {1.0, -reach}, {-reach, -reach}, {-reach, reach}})
            rectangle << QPointF(n.x * along + across.x * side, n.y * along + across.y * side);
        halfPlane.addPolygon(brushTransform.map(rectangle));
        halfPlane.closeSubpath();
    }
    const QPainterPath path = outline.toQPainterPath();
    context.drawWithPainter(bounds, [&](QPainter &painter) {
        if (!halfPlane.isEmpty())
            painter.setClipPath(halfPlane, Qt::IntersectClip);
        painter.fillPath(path, brush);
    });
}

} // namespace velloran
