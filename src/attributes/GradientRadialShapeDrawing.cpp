// How a Bitmap Radial fill with a radial shape paints a graphic: in one pass, through Qt's
// two-circle radial gradient (end circle, focal point and focal radius, with its spread) laid
// under the brush transform that maps the end circle's unit circle onto the graphic's bounds, so
// an ellipse or a skewed one draws exactly, on screen, in PNG and PDF output and in print alike.
#include "attributes/CLVGradientFill.h"
#include "attributes/GradientQtStops.h"

#include "platform/BandedImage.h"
#include "platform/GraphicsContext.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace velloran {

namespace {

// The stops along the run from the focal circle (0, the end colour) to the end circle (1, the
// start colour): each intermediate colour at 1 − its transition. Reversed, the run goes from the
// end circle to the focal circle.
QGradientStops radialShapeStops(const CLVGradientFill &fill, bool reversed)
{
    QGradientStops stops;
    const auto &colors = fill.intermediateColors();
    const auto &transitions = fill.intermediateTransitions();
    const std::size_t count = transitions.size() >= colors.size() ? colors.size() : 0;
    stops.reserve(static_cast<qsizetype>(count + 2));
    stops.append({0.0, gradientStopColor(fill.endGradientColor())});
    for (std::size_t i = count; i-- > 0;) {
        const double transition = std::clamp(std::isfinite(transitions[i]) ? transitions[i] : 0.0, 0.0, 1.0);
        stops.append({1 - transition, gradientStopColor(colors[i])});
    }
    stops.append({1.0, gradientStopColor(fill.startGradientColor())});
    if (reversed) {
        std::reverse(stops.begin(), stops.end());
        for (QGradientStop &stop : stops)
            stop.first = 1 - stop.first;
    }
    orderGradientStops(stops);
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

// Whether the painter's own engine paints the gradient's spread: the raster engine always does.
// A vector engine (PDF output, print) writes a reflected or repeated run as one period after
// the other until the circles hold its whole page, which never ends for a cone (the circles
// outrun the page's far corners) and makes a huge file where they grow slowly; such a run is
// painted through an image instead once it would take more periods than this.
constexpr int kVectorSpreadPeriods = 256;

bool paintsSpreadItself(const QPainter &painter, const QTransform &brushTransform, const QRadialGradient &gradient)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (gradient.spread() == QGradient::PadSpread || !engine || paintsRasterPixels(painter))
        return true;
    const QPaintDevice *device = painter.device();
    bool invertible = false;
    const QTransform toGradient = (brushTransform * painter.combinedTransform()).inverted(&invertible);
    if (!device || !invertible)
        return false;
    // The page with a margin, in the end circle's space.
    const QRectF page = QRectF(0, 0, device->width(), device->height()).adjusted(
        -device->width() / 2.0, -device->height() / 2.0, device->width() / 2.0, device->height() / 2.0);
    const QPointF corners[] = {toGradient.map(page.topLeft()), toGradient.map(page.topRight()),
                               toGradient.map(page.bottomLeft()), toGradient.map(page.bottomRight())};
    const QPointF from = gradient.focalPoint();
    const QPointF to = gradient.center();
    for (int periods = 1; periods <= kVectorSpreadPeriods; ++periods) {
        const QPointF centre = from + periods * (to - from);
        const double radius = gradient.focalRadius() + periods * (gradient.centerRadius() - gradient.focalRadius());
        if (std::all_of(std::begin(corners), std::end(corners), [&](const QPointF &corner) {
                const QPointF off = corner - centre;
                return off.x() * off.x() + off.y() * off.y() <= radius * radius;
            }))
            return true;
    }
    return false;
}

// The painting drawn into an image of about 300 dots an inch (at most 4096 pixels a side) over
// the user-space box, then the image drawn over the box.
void paintThroughImage(QPainter &painter, const QRectF &box, const std::function<void(QPainter &)> &paint)
{
    constexpr double kImageDotsPerInch = 300;
    constexpr int kLargestImageSide = 4096;
    const QPaintDevice *device = painter.device();
    const double deviceScale = device && device->logicalDpiX() > 0 ? kImageDotsPerInch / device->logicalDpiX() : 1;
    const QRectF onDevice = painter.combinedTransform().mapRect(box);
    if (!(box.width() > 0) || !(box.height() > 0))
        return;
    const auto side = [&](double length) {
        const double pixels = std::ceil(length * deviceScale);
        return std::isfinite(pixels) ? int(std::clamp(pixels, 1.0, double(kLargestImageSide))) : 1;
    };
    const int width = side(onDevice.width());
    const int height = side(onDevice.height());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
        imagePainter.setTransform(QTransform::fromTranslate(-box.x(), -box.y())
                                  * QTransform::fromScale(width / box.width(), height / box.height()));
        paint(imagePainter);
    }
    painter.drawImage(box, image);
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
    // The end circle is the unit circle; the brush transform carries it into the drawing. Qt
    // paints nothing where the focal circle holds the end circle: there every point lies on one
    // circle only, so the same circles swapped, with the run reversed, paint the same.
    const bool swapped = focalRadius > 1 && std::hypot(focus.x, focus.y) < focalRadius - 1;
    QRadialGradient gradient = swapped ? QRadialGradient(toQPointF(focus), focalRadius, QPointF(0, 0), 1)
                                       : QRadialGradient(QPointF(0, 0), 1, toQPointF(focus), focalRadius);
    gradient.setSpread(radialShapeSpread(shape.spread));
    gradient.setStops(radialShapeStops(*this, swapped));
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
        const auto paint = [&](QPainter &target) {
            if (!halfPlane.isEmpty())
                target.setClipPath(halfPlane, Qt::IntersectClip);
            target.fillPath(path, brush);
        };
        if (paintsSpreadItself(painter, brushTransform, gradient))
            paint(painter);
        else
            paintThroughImage(painter, path.boundingRect(), paint);
    });
}

} // namespace velloran
