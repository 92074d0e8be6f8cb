// Fills, strokes, images and custom drawing, each with the current shadow.
#include "platform/GraphicsContext.h"

#include "platform/BandedImage.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext_p.h"
#include "platform/PainterPathCache.h"
#include "platform/QtDashPattern.h"
#include "platform/StrokeOutlineCache.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Pixels added around content bounds for antialiasing and hairlines.
constexpr double kPixelBoundsMargin = 2;
// A dash pattern that would repeat more often than this along a path strokes solid: the
// dashes could not be told apart, and producing them costs time and memory without bound.
constexpr double kMaxDashRepetitions = 100000;
// The platform's default miter limit, for a path that holds none that makes sense.
constexpr double kDefaultMiterLimit = 10;

bool isFiniteRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Length of the path's control polygon: never shorter than the path itself.
double controlPolygonLength(const BezierPath &path)
{
    double length = 0;
    Point previous;
    Point start;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const auto points = path.elementPoints(i);
        if (path.elementAt(i) == PathElement::MoveTo) {
            previous = start = points[0];
            continue;
        }
        if (path.elementAt(i) == PathElement::ClosePath) {
            length += pointDistance(previous, start);
            previous = start;
            continue;
        }
        for (const Point &p : points) {
            length += pointDistance(previous, p);
            previous = p;
        }
    }
    return length;
}

// The path's dashes in Qt's terms (lengths in units of the pen width, an even count), or
// nothing when the path strokes solid.
std::optional<QList<qreal>> qtDashPattern(const BezierPath &path, double unit)
{
    return qtDashesOfPattern(path.dashPattern(), unit, [&path] { return controlPolygonLength(path); }, kMaxDashRepetitions);
}

QPen strokePen(const BezierPath &path, const GraphicsColor &color)
{
    // Width 0 is Qt's hairline of one device pixel, as the platform draws its thinnest line.
    const double lineWidth = std::isfinite(path.lineWidth()) ? std::max(0.0, path.lineWidth()) : 1.0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    switch (path.lineCapStyle()) {
    case LineCap::Butt:
        cap = Qt::FlatCap;
        break;
    case LineCap::Round:
        cap = Qt::RoundCap;
        break;
    case LineCap::Square:
        cap = Qt::SquareCap;
        break;
    }
    // Qt's SVG miter join measures its limit as the platform does (miter length over line
    // width) and bevels beyond it; Qt's plain miter join would clip the miter instead.
    Qt::PenJoinStyle join = Qt::SvgMiterJoin;
    switch (path.lineJoinStyle()) {
    case LineJoin::Miter:
        join = Qt::SvgMiterJoin;
        break;
    case LineJoin::Round:
        join = Qt::RoundJoin;
        break;
    case LineJoin::Bevel:
        join = Qt::BevelJoin;
        break;
    }
    QPen pen(QBrush(toQColor(color)), lineWidth, Qt::SolidLine, cap, join);
    pen.setMiterLimit(std::isfinite(path.miterLimit()) ? path.miterLimit() : kDefaultMiterLimit);
    // Kept in units of max(width, 1); each painter reads them in its own (penDashedForPainter).
    const double unit = std::max(lineWidth, 1.0);
    if (const auto dashes = qtDashPattern(path, unit)) {
        pen.setDashPattern(*dashes);
        pen.setDashOffset(std::isfinite(path.dashPhase()) ? path.dashPhase() / unit : 0.0);
    }
    return pen;
}

// strokePen keeps the pen's dashes in units of max(width, 1): as Qt's raster engine reads them
// drawing a pen a device pixel wide or thinner at a pixel a point. It reads them otherwise
// elsewhere: its cosmetic stroker (a pen no wider than a device pixel, under a transform that
// keeps angles, or without anti-aliasing) in device pixels, its outliner (any other pen) and
// the vector engines in pen widths. The pen with its dashes (and their offset) in the units the
// painter will read them in, so that a dash is as long in points at every zoom and on every target.
QPen penDashedForPainter(const QPen &pen, const QPainter &painter)
{
    const double width = pen.widthF();
    if (pen.style() != Qt::CustomDashLine || !(width > 0) || !std::isfinite(width))
        return pen;
    double unit = width;  // the points an entry stands for where the pen is outlined
    if (paintsRasterPixels(painter)) {
        // The engine's own reading of the transform, as the kept outlines take it.
        bool keepsAngles = false;
        const double scale = StrokeOutlineCache::deviceScale(painter.deviceTransform(), &keepsAngles);
        if (scale > 0 && std::isfinite(scale) && width * scale <= 1
            && (keepsAngles || !painter.testRenderHint(QPainter::Antialiasing)))
            unit = 1 / scale;
    }
    const double factor = std::max(width, 1.0) / unit;
    if (std::fabs(factor - 1) < 1e-9 || !std::isfinite(factor))
        return pen;
    QList<qreal> dashes = pen.dashPattern();
    for (qreal &dash : dashes)
        dash *= factor;
    const double offset = pen.dashOffset() * factor;
    QPen adjusted = pen;
    adjusted.setDashPattern(dashes);
    adjusted.setDashOffset(offset);
    return adjusted;
}

// How far a stroke reaches beyond the path's control points, in user space.
double strokeReach(const BezierPath &path, const QPen &pen)
{
    double factor = std::numbers::sqrt2;  // square caps reach half the width times the root of 2
    if (path.lineJoinStyle() == LineJoin::Miter)
        factor = std::max(factor, pen.miterLimit());
    return pen.widthF() * 0.5 * factor;
}

} // namespace

const QPen &GraphicsContext::Impl::strokePenFor(const BezierPath &path, const GraphicsColor &color)
{
    if (!path.dashPattern().empty()) {
        dashedPen = strokePen(path, color);
        return dashedPen;
    }
    const StrokePenKey key{color, path.lineWidth(), path.lineCapStyle(), path.lineJoinStyle(), path.miterLimit()};
    for (const KeptPen &kept : keptPens)
        if (kept.key == key)
            return kept.pen;
    KeptPen &kept = keptPens[nextKeptPen];
    nextKeptPen = (nextKeptPen + 1) % keptPens.size();
    kept.pen = strokePen(path, color);
    kept.key = key;
    return kept.pen;
}

const QPainterPath &GraphicsContext::Impl::outlineOf(const BezierPath &path)
{
    if (keptPaths != nullptr && !vectorTarget)
        return keptPaths->pathFor(path);
    path.toQPainterPath(drawnOutline);
    return drawnOutline;
}

const QBrush &GraphicsContext::Impl::fillBrushFor(const GraphicsColor &color)
{
    if (lastBrushColor != color) {
        lastBrush = QBrush(toQColor(color));
        lastBrushColor = color;
    }
    return lastBrush;
}

// --- shadows ------------------------------------------------------------------------------

bool GraphicsContext::Impl::castsShadow() const
{
    return state.shadow.has_value() && state.shadow->color.alpha > 0 && painter() != nullptr;
}

QPointF GraphicsContext::Impl::shadowOffsetPixels() const
{
    const QTransform toPixel = surface().base * surface().worldToPixel;
    const QPointF offset = toPixel.map(QPointF(state.shadow->offset.width, state.shadow->offset.height))
        - toPixel.map(QPointF(0, 0));
    // Whole pixels keep the shadow image a plain copy; the difference is below half a pixel.
    return {std::round(offset.x()), std::round(offset.y())};
}

double GraphicsContext::Impl::shadowBlurPixels() const
{
    const QTransform toPixel = surface().base * surface().worldToPixel;
    const double blur = state.shadow->blurRadius * std::sqrt(std::abs(toPixel.determinant()));
    return std::isfinite(blur) ? std::min(blur, kMaxShadowBlurPixels) : 0.0;
}

void GraphicsContext::Impl::castShadow(const QRectF &pixelBounds, const QTransform &contentToPixel,
                                       const GraphicsPaintFunction &paint)
{
    if (!isFiniteRect(pixelBounds) || pixelBounds.isEmpty())
        return;
    const QPointF offset = shadowOffsetPixels();
    const double blur = shadowBlurPixels();
    const int spread = 3 * shadowBoxRadius(blur) + 1;
    const auto grown = [spread](const QRectF &r) { return r.adjusted(-spread, -spread, spread, spread); };

    // Where the shadow can show, and the part of the content that casts it there.
    const QRectF reach = grown(pixelBounds.translated(offset)) & state.clip;
    if (reach.isEmpty())
        return;
    const QRect area = (grown(reach.translated(-offset)) & grown(pixelBounds)).toAlignedRect();
    if (area.isEmpty())
        return;

    // Wide blurs and large areas are rendered at a lower resolution.
    const double resolution = shadowMaskResolution(blur, static_cast<double>(area.width()) * area.height());
    const int width = std::max(1, static_cast<int>(std::ceil(area.width() * resolution)));
    const int height = std::max(1, static_cast<int>(std::ceil(area.height() * resolution)));

    QImage mask(width, height, QImage::Format_Alpha8);
    if (mask.isNull())
        return;
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing, state.antialias);
        maskPainter.setRenderHint(QPainter::SmoothPixmapTransform, state.interpolation != ImageInterpolation::None);
        maskPainter.setOpacity(state.alpha);
        maskPainter.setWorldTransform(contentToPixel * QTransform::fromTranslate(-area.x(), -area.y())
                                      * QTransform::fromScale(resolution, resolution));
        paint(maskPainter);
    }
    blurAlphaMask(mask, shadowBoxRadius(blur * resolution));
    const QImage shadowImage = tintAlphaMask(mask, state.shadow->color);

    QPainter &target = *surface().painter;
    target.save();
    target.setWorldTransform(surface().worldToPixel.inverted());
    target.setOpacity(1);  // the state's alpha is in the mask already
    target.setRenderHint(QPainter::SmoothPixmapTransform, true);
    target.drawImage(QRectF(QPointF(area.topLeft()) + offset, QSizeF(width / resolution, height / resolution)),
                     shadowImage);
    target.restore();
}

bool GraphicsContext::Impl::holdsFills() const
{
    return pdfWriter != nullptr && surfaces.size() == 1 && !castsShadow();
}

void GraphicsContext::Impl::settle()
{
    if (!pendingFill)
        return;
    const PendingFill fill = std::move(*pendingFill);
    pendingFill.reset();
    drawUserContent(
        fill.outline.controlPointRect(),
        [&fill](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill.color);
            p.drawPath(fill.outline);
        },
        std::size_t(fill.outline.elementCount()));
}

void GraphicsContext::Impl::drawUserContent(const QRectF &userBounds, const GraphicsPaintFunction &paint,
                                            std::size_t pathElements)
{
    settle();
    QPainter *p = painter();
    if (p == nullptr)
        return;
    notePdfDrawing(pathElements);
    if (castsShadow()) {
        const QTransform toPixel = userToPixel();
        const double m = kPixelBoundsMargin;
        castShadow(toPixel.mapRect(userBounds).adjusted(-m, -m, m, m), toPixel, paint);
    }
    if (state.blendMode == BlendMode::PlusDarker && !vectorTarget && drawPlusDarkerContent(userBounds, paint))
        return;
    paint(*p);
}

void GraphicsContext::Impl::drawPixelContent(const QRectF &pixelRect, const GraphicsPaintFunction &paint)
{
    settle();
    QPainter *p = painter();
    if (p == nullptr)
        return;
    notePdfDrawing(0);
    if (castsShadow())
        castShadow(pixelRect, QTransform(), paint);
    p->save();
    p->setWorldTransform(surface().worldToPixel.inverted());
    paint(*p);
    p->restore();
}

// --- drawing ------------------------------------------------------------------------------

void GraphicsContext::fillPath(const BezierPath &path)
{
    if (d_->painter() == nullptr || path.isEmpty())
        return;
    paintFill(d_->outlineOf(path));
}

void GraphicsContext::paintFill(const QPainterPath &outline)
{
    const QColor color = toQColor(d_->state.fill);
    if (d_->holdsFills()) {
        d_->settle();
        d_->pendingFill = Impl::PendingFill{outline, color};
        return;
    }
    const QBrush &brush = d_->fillBrushFor(d_->state.fill);
    d_->drawUserContent(
        outline.controlPointRect(),
        [&outline, &brush](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(brush);
            p.drawPath(outline);
        },
        std::size_t(outline.elementCount()));
}

void GraphicsContext::strokePath(const BezierPath &path)
{
    if (d_->painter() == nullptr || path.isEmpty())
        return;
    paintStroke(d_->outlineOf(path), path);
}

void GraphicsContext::paintStroke(const QPainterPath &outline, const BezierPath &settings)
{
    const QPen &pen = d_->strokePenFor(settings, d_->state.stroke);
    const double reach = strokeReach(settings, pen);
    const double strokeAlpha = d_->state.alpha * pen.color().alphaF();
    if (d_->drawsOnPdfPage() && !d_->castsShadow() && d_->state.blendMode == BlendMode::Normal && strokeAlpha < 1
        && strokeAlpha > 0 && pen.widthF() > 0) {
        // The engine outlines a stroke that is not opaque and fills the outline, many times the
        // bytes of the stroke. An opaque stroke in a group faded by its alpha paints the same.
        QPen opaque = pen;
        QColor color = pen.color();
        color.setAlphaF(1);
        opaque.setColor(color);
        const QRectF userBox = outline.controlPointRect().adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1);
        const QRectF box = (d_->state.ctm * d_->surface().base).mapRect(userBox);
        d_->drawInPdfGroup(strokeAlpha, box, [&outline, &opaque](QPainter &p) {
            p.setPen(penDashedForPainter(opaque, p));
            p.setBrush(Qt::NoBrush);
            p.drawPath(outline);
        });
        return;
    }
    if (d_->pendingFill && d_->holdsFills() && d_->pendingFill->outline == outline) {
        const QColor color = d_->pendingFill->color;
        d_->pendingFill.reset();
        d_->drawUserContent(
            outline.controlPointRect().adjusted(-reach, -reach, reach, reach),
            [&outline, &pen, &color](QPainter &p) {
                p.setPen(penDashedForPainter(pen, p));
                p.setBrush(color);
                p.drawPath(outline);
            },
            std::size_t(outline.elementCount()));
        return;
    }
    StrokeOutlineCache *const kept = d_->rasterStrokeOutlines();
    d_->drawUserContent(
        outline.controlPointRect().adjusted(-reach, -reach, reach, reach),
        [&outline, &pen, kept](QPainter &p) {
            const QPen drawn = penDashedForPainter(pen, p);
            if (const QPainterPath *stroke = kept ? kept->outlineFor(outline, drawn, p.deviceTransform()) : nullptr) {
                p.setPen(Qt::NoPen);
                p.setBrush(drawn.brush());
                p.drawPath(*stroke);
                return;
            }
            p.setPen(drawn);
            p.setBrush(Qt::NoBrush);
            p.drawPath(outline);
        },
        std::size_t(outline.elementCount()));
}

void GraphicsContext::fillAndStrokePath(const BezierPath &path)
{
    // A shadow is cast by the fill and again by the stroke, over the fill; vector targets merge
    // or split the two themselves. Both take the two calls.
    if (d_->painter() == nullptr || path.isEmpty() || d_->castsShadow() || d_->vectorTarget) {
        fillPath(path);
        strokePath(path);
        return;
    }
    paintFillAndStroke(d_->outlineOf(path), path);
}

GraphicsOutline &GraphicsContext::keptOutline()
{
    d_->keptOutline.removeAllPoints();
    return d_->keptOutline;
}

void GraphicsContext::strokeOutline(GraphicsOutline &outline)
{
    if (d_->painter() == nullptr || outline.isEmpty())
        return;
    paintStroke(outline.painterPath(), outline.settings());
}

void GraphicsContext::fillAndStrokeOutline(GraphicsOutline &outline)
{
    if (d_->painter() == nullptr || outline.isEmpty())
        return;
    fillAndStrokeOutline(outline.painterPath(), outline.settings());
}

void GraphicsContext::strokeOutline(const QPainterPath &outline, const BezierPath &settings)
{
    if (d_->painter() == nullptr)
        return;
    paintStroke(outline, settings);
}

void GraphicsContext::fillAndStrokeOutline(const QPainterPath &outline, const BezierPath &settings)
{
    if (d_->painter() == nullptr)
        return;
    if (d_->castsShadow() || d_->vectorTarget) {
        paintFill(outline);
        paintStroke(outline, settings);
        return;
    }
    paintFillAndStroke(outline, settings);
}

void GraphicsContext::paintFillAndStroke(const QPainterPath &outline, const BezierPath &settings)
{
    // The painter fills with the brush and then strokes with the pen, as the two calls would.
    struct Paint {
        const QPainterPath &outline;
        const QBrush &brush;
        const QPen &pen;
        StrokeOutlineCache *kept;
    };
    const Paint paint{outline, d_->fillBrushFor(d_->state.fill), d_->strokePenFor(settings, d_->state.stroke),
                      d_->rasterStrokeOutlines()};
    // One reference captured: the paint function keeps it without allocating.
    d_->drawUserContent(
        paint.outline.controlPointRect(),
        [&paint](QPainter &p) {
            const QPen drawn = penDashedForPainter(paint.pen, p);
            if (const QPainterPath *stroke =
                    paint.kept ? paint.kept->outlineFor(paint.outline, drawn, p.deviceTransform()) : nullptr) {
                p.setPen(Qt::NoPen);
                p.setBrush(paint.brush);
                p.drawPath(paint.outline);
                p.setBrush(paint.pen.brush());
                p.drawPath(*stroke);
                return;
            }
            p.setPen(drawn);
            p.setBrush(paint.brush);
            p.drawPath(paint.outline);
        },
        std::size_t(paint.outline.elementCount()));
}

void GraphicsContext::useStrokeOutlineCache(StrokeOutlineCache *cache)
{
    d_->strokeOutlines = cache;
}

void GraphicsContext::useKeptPainterPaths(PainterPathCache *cache)
{
    d_->keptPaths = cache;
}

void GraphicsContext::fillRect(const Rect &rect)
{
    const Rect standard = rectStandardized(rect);
    if (d_->painter() == nullptr || standard.isEmpty())
        return;
    const QRectF area = toQRectF(standard);
    const QColor color = toQColor(d_->state.fill);
    d_->drawUserContent(area, [&area, &color](QPainter &p) { p.fillRect(area, color); });
}

void GraphicsContext::drawImage(const QImage &image, const Rect &destination)
{
    if (d_->painter() == nullptr || image.isNull() || destination.isEmpty())
        return;
    const QRectF target = toQRectF(destination);
    d_->drawUserContent(target, [&target, &image](QPainter &p) { p.drawImage(target, image); });
}

void GraphicsContext::drawImageFromRect(const QImage &image, const Rect &destination, const Rect &sourcePixels)
{
    if (d_->painter() == nullptr || image.isNull() || destination.isEmpty() || sourcePixels.isEmpty())
        return;
    const QRectF target = toQRectF(destination);
    const QRectF source = toQRectF(sourcePixels);
    d_->drawUserContent(target, [&](QPainter &p) { p.drawImage(target, image, source); });
}

void GraphicsContext::drawWithPainter(const Rect &bounds, const std::function<void(QPainter &)> &draw)
{
    if (d_->painter() == nullptr || !draw)
        return;
    d_->drawUserContent(toQRectF(rectStandardized(bounds)), [&draw](QPainter &p) {
        p.save();
        draw(p);
        p.restore();
    });
}

void GraphicsContext::drawShadowOnly(const Rect &bounds, const std::function<void(QPainter &)> &draw)
{
    if (d_->painter() == nullptr || !draw || !d_->castsShadow())
        return;
    d_->settle();
    d_->notePdfDrawing(0);
    const QTransform toPixel = d_->userToPixel();
    const double m = kPixelBoundsMargin;
    d_->castShadow(toPixel.mapRect(toQRectF(rectStandardized(bounds))).adjusted(-m, -m, m, m), toPixel,
                   [&draw](QPainter &p) {
                       p.save();
                       draw(p);
                       p.restore();
                   });
}

void GraphicsContext::drawGlyphRun(const QGlyphRun &run, Point origin)
{
    if (d_->painter() == nullptr || run.glyphIndexes().isEmpty())
        return;
    const QRectF box = run.boundingRect().translated(toQPointF(origin));
    const QColor color = toQColor(fillColor());
    // The bounds size the shadow's mask: a little slack keeps antialiased edges inside it.
    drawWithPainter(fromQRectF(box.adjusted(-2, -2, 2, 2)), [&](QPainter &painter) {
        painter.setPen(color);
        // A banded image records the run with its other drawing, so text does not stop its
        // band threads.
        if (auto *banded = dynamic_cast<BandedImage *>(painter.device()))
            banded->drawGlyphRun(painter, toQPointF(origin), run);
        else
            painter.drawGlyphRun(toQPointF(origin), run);
    });
}

} // namespace velloran
