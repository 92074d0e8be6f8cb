// How a gradient fill paints a graphic: the band kinds (Vertical, Horizontal, Shade) lay out one
// path per band in the colour at its fraction, clipped to the outline, each band over the ones
// before it, and the drawing shows them at once where it can (GradientOnePass.cpp); the bitmap
// kinds through Qt's own linear and radial gradients, built once per fill from its stops. Every
// drawing goes through the context, so that shadows and PDF output keep working.
#include "attributes/CLVGradientFill.h"
#include "attributes/GradientQtStops.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathWeld.h"
#include "geometry/SegmentLengths.h"
#include "platform/GraphicsContext.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A band kind's outline needs at least a move and three more elements to enclose anything.
constexpr Index kGradientMinimumOutlineElements = 4;
// Each band is this many band steps thick at overlap 1, so that it covers the seams.
constexpr double kGradientBandOverlapFactor = 2.3;

double normalizedGradientAngle(double angle)
{
    const double turned = std::fmod(angle, kTwoPi);
    return turned < 0 ? turned + kTwoPi : turned;
}

// The stops of the platform gradient: start, the intermediates by their transitions (clamped
// into 0-1), end; the radial one runs from the end colour at its centre to the start at its rim,
// as the Spot rings do.
QGradientStops bitmapGradientStops(const CLVGradientFill &fill, bool radial)
{
    QGradientStops stops;
    const auto &colors = fill.intermediateColors();
    const auto &transitions = fill.intermediateTransitions();
    const std::size_t count = transitions.size() >= colors.size() ? colors.size() : 0;
    stops.reserve(static_cast<qsizetype>(count + 2));
    stops.append({0.0, gradientStopColor(radial ? fill.endGradientColor() : fill.startGradientColor())});
    for (std::size_t i = 0; i < count; ++i) {
        // A radial run's fraction 0 is its rim: each colour sits at 1 − its transition.
        const std::size_t index = radial ? count - 1 - i : i;
        const double transition = std::clamp(std::isfinite(transitions[index]) ? transitions[index] : 0.0, 0.0, 1.0);
        const double at = radial ? 1 - transition : transition;
        stops.append({at, gradientStopColor(colors[index])});
    }
    stops.append({1.0, gradientStopColor(radial ? fill.startGradientColor() : fill.endGradientColor())});
    orderGradientStops(stops);
    return stops;
}

} // namespace

GradientDrawingScratch::~GradientDrawingScratch() = default;

double CLVGradientFill::gradientLineWidthForDimension(double dimension) const
{
    const double width = std::fabs(overlap_ * kGradientBandOverlapFactor * dimension / static_cast<double>(drawnLevels()));
    return std::isfinite(width) ? std::max(kMinStepAllowed, width) : kMinStepAllowed;
}

std::int64_t CLVGradientFill::drawnLevels() const
{
    return std::clamp(levels_, kMinimumDrawnLevels, kMaximumDrawnLevels);
}

void CLVGradientFill::pushContextForGradientFill(GraphicsContext &context) const
{
    drawing_.currentContext = &context;
    drawing_.savedAntialias = context.shouldAntialias();
    context.saveGraphicsState();
}

void CLVGradientFill::popContextForGradientFill() const
{
    if (!drawing_.currentContext)
        return;
    drawing_.currentContext->restoreGraphicsState();
    drawing_.currentContext->setShouldAntialias(drawing_.savedAntialias);
    drawing_.currentContext = nullptr;
}

void GradientBandPainter::fillBand(const BezierPath &path, const Color &color)
{
    context_.setFillColor(graphicsColorFromColor(color));
    context_.fillPath(path);
}

void GradientBandPainter::strokeBand(const BezierPath &path, const Color &color)
{
    context_.setStrokeColor(graphicsColorFromColor(color));
    context_.strokePath(path);
}

void CLVGradientFill::drawGradientFill(GraphicsContext &context, const BezierPath *outline,
                                       const GradientWallSides *wall, const GradientHostGeometry *host) const
{
    if (!outline || type_ == GradientFillType::None)
        return;
    if (radialShape_)
        return drawRadialShape(context, *outline);
    if (isBitmapGradient()) {
        drawBitmapGradient(context, *outline);
        return;
    }
    if (static_cast<int>(type_) < 0 || static_cast<int>(type_) > static_cast<int>(GradientFillType::BitmapRadial))
        return;
    const GradientHostGeometry hostGeometry = host ? *host : GradientHostGeometry::fromOutline(*outline);
    pushContextForGradientFill(context);
    context.clipToPath(*outline);
    if (!drawGradientInOnePass(context, *outline, wall, hostGeometry)) {
        GradientBandPainter sink(context);
        paintGradientBands(sink, *outline, wall, hostGeometry);
    }
    popContextForGradientFill();
}

void CLVGradientFill::paintGradientBands(GradientBandSink &sink, const BezierPath &outline, const GradientWallSides *wall,
                                         const GradientHostGeometry &host) const
{
    switch (type_) {
    case GradientFillType::Spot:
    case GradientFillType::Rectangle:
    case GradientFillType::Egg:
    case GradientFillType::ContourPlus:
    case GradientFillType::ContourMinus:
        paintRings(sink, outline, host);
        return;
    case GradientFillType::Conical:
        paintConical(sink, outline, host);
        return;
    case GradientFillType::ConicBlend:
    case GradientFillType::RadialBlend:
        paintConicBlend(sink, outline, host);
        return;
    case GradientFillType::RectBurst:
    case GradientFillType::OvalBurst:
    case GradientFillType::RoundedRectBurst:
    case GradientFillType::Burst:
        paintBurst(sink, outline, host);
        return;
    case GradientFillType::Vertical:
    case GradientFillType::Horizontal:
    case GradientFillType::Shade:
        if (outline.elementCount() >= kGradientMinimumOutlineElements)
            paintBands(sink, outline, wall);
        return;
    default:
        // Kind None and the bitmap kinds paint no bands.
        return;
    }
}

void CLVGradientFill::paintBands(GradientBandSink &sink, const BezierPath &outline, const GradientWallSides *wall) const
{
    const std::int64_t levels = drawnLevels();
    const double fractionStep = 1.0 / static_cast<double>(levels - 1);
    BezierPath &band = drawing_.workPath;
    const Rect bounds = outline.bounds();
    const double x = bounds.minX();
    const double y = bounds.minY();
    const double w = bounds.width();
    const double h = bounds.height();

    if (wall && type_ != GradientFillType::Shade) {
        const double dt = std::max(fractionStep, kMinStepAllowed);
        double f = 1;
        if (type_ == GradientFillType::Vertical) {
            // Bands along the wall, between its two side lines, over an outline in the middle
            // colour that closes the seams at the wall's ends.
            BezierPath rim = outline;
            rim.setLineWidth(1);
            if (const auto middle = colorForPercent(static_cast<double>(levels / 2) * -fractionStep + 1))
                sink.strokeBand(rim, *middle);
            const double thickness = gradientLineWidthForDimension(wall->height);
            for (std::int64_t i = 0; i < levels; ++i, f -= fractionStep) {
                blendPath(band, wall->left, wall->right, static_cast<double>(i) * dt);
                if (band.isEmpty())
                    continue;
                band.setLineWidth(thickness);
                if (const auto color = colorForPercent(f))
                    sink.strokeBand(band, *color);
            }
        } else {
            // Bands across the wall: straight lines from one side line to the other.
            const auto leftSegments = CLVBezSegment::segmentsForPath(wall->left);
            const auto rightSegments = CLVBezSegment::segmentsForPath(wall->right);
            if (!leftSegments || !rightSegments)
                return;
            const double leftLength = totalSegmentLength(*leftSegments);
            const double rightLength = totalSegmentLength(*rightSegments);
            const double thickness = gradientLineWidthForDimension((leftLength + rightLength) / 2);
            for (std::int64_t i = 0; i < levels; ++i, f -= fractionStep) {
                const double t = std::min(1.0, static_cast<double>(i) * dt);
                band.removeAllPoints();
                band.moveTo(pointAtLengthAlongSegments(*leftSegments, nullptr, t * leftLength));
                band.lineTo(pointAtLengthAlongSegments(*rightSegments, nullptr, t * rightLength));
                band.setLineWidth(thickness);
                if (const auto color = colorForPercent(f))
                    sink.strokeBand(band, *color);
            }
        }
        band.setLineWidth(1);
        return;
    }

    switch (type_) {
    case GradientFillType::Vertical: {
        // The top band (smallest y) has the end colour, the bottom one the start colour.
        const double step = std::max(h / static_cast<double>(levels), kMinStepAllowed);
        const double thickness = gradientLineWidthForDimension(h);
        double f = 1;
        for (double c = y + step / 2; c < y + h; c += step, f -= fractionStep) {
            band.removeAllPoints();
            band.appendRect(Rect{x, c - thickness / 2, w, thickness});
            fillPathAtFraction(sink, band, f);
        }
        break;
    }
    case GradientFillType::Horizontal: {
        const double step = std::max(w / static_cast<double>(levels), kMinStepAllowed);
        const double thickness = gradientLineWidthForDimension(w);
        double f = 0;
        for (double c = x + step / 2; c < x + w; c += step, f += fractionStep) {
            band.removeAllPoints();
            band.appendRect(Rect{c - thickness / 2, y, thickness, h});
            fillPathAtFraction(sink, band, f);
        }
        break;
    }
    case GradientFillType::Shade: {
        // Bands standing across the angle: the start colour on the side a + π points to.
        const double theta = normalizedGradientAngle(angle_ + kPi);
        const double cosine = std::cos(theta);
        const double sine = std::sin(theta);
        const double extent = std::fabs(w * cosine) + std::fabs(h * sine);
        const double thickness = gradientLineWidthForDimension(extent);
        const double step = extent / static_cast<double>(levels);
        // Each band reaches across the whole outline at any angle. Clipped to the outline, any
        // longer band paints the same pixels, so it is made just long enough (half the bounds'
        // extent across the angle, and a point more) rather than twice the longer side.
        const double length = (std::fabs(w * sine) + std::fabs(h * cosine)) / 2 + 1;
        const Point centre{x + w / 2, y + h / 2};
        const Point across{-length * sine, length * cosine};
        const Point half{thickness / 2 * cosine, thickness / 2 * sine};
        for (std::int64_t i = 0; i < levels; ++i) {
            const double u = extent / 2 - step / 2 - static_cast<double>(i) * step;
            const Point b{centre.x + u * cosine, centre.y + u * sine};
            band.removeAllPoints();
            band.moveTo({b.x + across.x + half.x, b.y + across.y + half.y});
            band.lineTo({b.x - across.x + half.x, b.y - across.y + half.y});
            band.lineTo({b.x - across.x - half.x, b.y - across.y - half.y});
            band.lineTo({b.x + across.x - half.x, b.y + across.y - half.y});
            band.closePath();
            fillPathAtFraction(sink, band, static_cast<double>(i) * fractionStep);
        }
        break;
    }
    default:
        break;
    }
}

void CLVGradientFill::drawBitmapGradient(GraphicsContext &context, const BezierPath &outline) const
{
    if (outline.isEmpty())
        return;
    const Rect bounds = outline.bounds();
    if (!(bounds.width() > 0) && !(bounds.height() > 0))
        return;
    const bool radial = type_ == GradientFillType::BitmapRadial;
    if (!drawing_.bitmapGradient) {
        std::shared_ptr<QGradient> made;
        if (radial)
            made = std::make_shared<QRadialGradient>();
        else
            made = std::make_shared<QLinearGradient>();
        made->setStops(bitmapGradientStops(*this, radial));
        drawing_.bitmapGradient = std::move(made);
    }
    const double w = bounds.width();
    const double h = bounds.height();
    const QPointF centre(bounds.midX(), bounds.midY());
    if (radial) {
        auto &gradient = static_cast<QRadialGradient &>(*drawing_.bitmapGradient);
        const double r = radius_ / 100;
        const QPointF focus(centre.x() + r * std::cos(angle_) * w / 2, centre.y() + r * std::sin(angle_) * h / 2);
        // The rim reaches the bounds' corner farthest from the centre.
        double reach = 0;
        for (const QPointF corner : {QPointF(bounds.minX(), bounds.minY()), QPointF(bounds.maxX(), bounds.minY()),
                                     QPointF(bounds.minX(), bounds.maxY()), QPointF(bounds.maxX(), bounds.maxY())})
            reach = std::max(reach, std::hypot(corner.x() - focus.x(), corner.y() - focus.y()));
        gradient.setCenter(focus);
        gradient.setFocalPoint(focus);
        gradient.setRadius(std::max(reach, kMinStepAllowed));
    } else {
        double angle = 0;
        if (type_ == GradientFillType::BitmapVertical)
            angle = radiansFromDegrees(270);
        else if (type_ == GradientFillType::BitmapLinear)
            angle = normalizedGradientAngle(angle_);
        // The axis through the centre, long enough for its ends to touch the far corners.
        const double dx = std::cos(angle);
        const double dy = std::sin(angle);
        const double half = (std::fabs(dx) * w + std::fabs(dy) * h) / 2;
        auto &gradient = static_cast<QLinearGradient &>(*drawing_.bitmapGradient);
        gradient.setStart(centre - QPointF(dx, dy) * half);
        gradient.setFinalStop(centre + QPointF(dx, dy) * half);
    }
    const QPainterPath shape = outline.toQPainterPath();
    const QBrush brush(*drawing_.bitmapGradient);
    context.drawWithPainter(bounds, [&shape, &brush](QPainter &painter) { painter.fillPath(shape, brush); });
}

} // namespace velloran
