#include "platform/ImageAveragingDevice.h"

#include "platform/PdfClipEdges.h"
#include "platform/PdfImageScaling.h"
#include "platform/PdfPagesModule.h"
#include "platform/PdfPixelGrid.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace velloran {

namespace {

// How much finer than the pixels it covers an image is before it is averaged. Qt's smooth
// scaling already aliases a shrink by two (it takes one column in two), so any real shrink is.
constexpr double kFinerBy = 1.25;
// The most pixels a page's enlarged images are scaled to in all (64 MB), which its drawing keeps:
// past it, a small image laid over a page drawn large is left to the replay's scaling rather than
// kept as large. A shrunk one is smaller than its samples, and always scaled.
constexpr double kLargestEnlarged = double(1 << 24);

} // namespace

class ImageAveragingDevice::Engine final : public QPaintEngine {
public:
    Engine(QPainter &target, double pixelsPerUnit, bool smoothClips)
        : QPaintEngine(AllFeatures), target_(target), pixelsPerUnit_(pixelsPerUnit), edges_(target, pixelsPerUnit, smoothClips)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override
    {
        edges_.endLayers();
        return true;
    }
    Type type() const override { return User; }

    [[nodiscard]] bool smoothedClips() const { return edges_.smoothedAny(); }

    // In the order a picture records state, so that the target records it alike; the layers that
    // smooth the clip's sides (PdfClipEdges.h) take the same state.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            edges_.setState([&](QPainter &p) { p.setPen(state.pen()); });
        if (flags & DirtyBrush)
            edges_.setState([&](QPainter &p) { p.setBrush(state.brush()); });
        if (flags & DirtyBrushOrigin)
            edges_.setState([&](QPainter &p) { p.setBrushOrigin(state.brushOrigin()); });
        if (flags & DirtyBackground)
            edges_.setState([&](QPainter &p) { p.setBackground(state.backgroundBrush()); });
        if (flags & DirtyBackgroundMode)
            edges_.setState([&](QPainter &p) { p.setBackgroundMode(state.backgroundMode()); });
        if (flags & DirtyFont)
            edges_.setState([&](QPainter &p) { p.setFont(state.font()); });
        if (flags & DirtyTransform)
            edges_.setTransform(state.transform());
        if (flags & DirtyClipEnabled)
            edges_.setClipEnabled(state.isClipEnabled());
        if (flags & DirtyClipRegion)
            edges_.clipToRegion(state.clipRegion(), state.clipOperation(), target_.transform());
        if (flags & DirtyClipPath)
            edges_.clipToPath(state.clipPath(), state.clipOperation(), target_.transform());
        if (flags & DirtyHints) {
            edges_.setState([&](QPainter &p) {
                p.setRenderHints(~state.renderHints(), false);
                p.setRenderHints(state.renderHints(), true);
            });
        }
        if (flags & DirtyCompositionMode)
            edges_.setState([&](QPainter &p) { p.setCompositionMode(state.compositionMode()); });
        if (flags & DirtyOpacity)
            edges_.setOpacity(state.opacity());
        if (flags & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath))
            edges_.beginLayers();
    }

    void drawRects(const QRect *rects, int count) override
    {
        each([&](QPainter &p) { p.drawRects(rects, count); });
    }
    void drawRects(const QRectF *rects, int count) override
    {
        each([&](QPainter &p) { p.drawRects(rects, count); });
    }
    void drawLines(const QLine *lines, int count) override
    {
        each([&](QPainter &p) { p.drawLines(lines, count); });
    }
    void drawLines(const QLineF *lines, int count) override
    {
        each([&](QPainter &p) { p.drawLines(lines, count); });
    }
    void drawEllipse(const QRectF &rect) override
    {
        each([&](QPainter &p) { p.drawEllipse(rect); });
    }
    void drawEllipse(const QRect &rect) override
    {
        each([&](QPainter &p) { p.drawEllipse(rect); });
    }
    // An upright rectangle filled or stroked, or an upright line stroked, with its edges on the
    // pixels poppler's rasteriser puts them on (PdfPixelGrid.h).
    void drawPath(const QPainterPath &path) override
    {
        const QPen pen = target_.pen();
        const QBrush brush = target_.brush();
        const QTransform toDevice = target_.transform() * QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_);
        std::optional<QPainterPath> onGrid;
        QBrush paint;
        // The painter output paints a shading as a gradient filling its clip's box.
        const bool shading = pen.style() == Qt::NoPen && brush.gradient() != nullptr;
        if (!(pixelsPerUnit_ > 0)) {
        } else if (pen.style() == Qt::NoPen && brush.style() != Qt::NoBrush) {
            onGrid = shading ? pdfShadingFillOnGrid(path, toDevice) : pdfFillOnGrid(path, toDevice);
            paint = brush;
        } else if (brush.style() == Qt::NoBrush && pen.style() != Qt::NoPen) {
            onGrid = pdfStrokeOnGrid(path, pen, toDevice);
            paint = pen.brush();
        }
        if (!onGrid) {
            each([&](QPainter &p) { p.drawPath(path); });
            return;
        }
        each([&](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(paint);
            p.drawPath(*onGrid);
            p.setBrush(brush);
            p.setPen(pen);
        });
    }
    void drawPoints(const QPointF *points, int count) override
    {
        each([&](QPainter &p) { p.drawPoints(points, count); });
    }
    void drawPoints(const QPoint *points, int count) override
    {
        each([&](QPainter &p) { p.drawPoints(points, count); });
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        each([&](QPainter &p) {
            switch (mode) {
            case PolylineMode:
                p.drawPolyline(points, count);
                break;
            case ConvexMode:
                p.drawConvexPolygon(points, count);
                break;
            default:
                p.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            }
        });
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        each([&](QPainter &p) { p.drawPixmap(rect, pixmap, source); });
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        each([&](QPainter &p) { p.drawTiledPixmap(rect, pixmap, offset); });
    }
    // Each glyph poppler's painter output shows comes as a text item of its own at the origin of
    // its transform: set where poppler's rasteriser sets it (PdfPixelGrid.h).
    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QTransform shown = target_.transform();
        const QPointF at = shown.map(origin) * pixelsPerUnit_;
        const QPointF by = (pdfGlyphOriginOnGrid(at) - at) / pixelsPerUnit_;
        if (!(pixelsPerUnit_ > 0) || !std::isfinite(by.x()) || !std::isfinite(by.y()) || by.isNull()) {
            edges_.draw([&](QPainter &p) { p.drawTextItem(origin, item); }, PdfClipEdges::Paint::Glyphs);
            return;
        }
        edges_.setTransform(shown * QTransform::fromTranslate(by.x(), by.y()));
        edges_.draw([&](QPainter &p) { p.drawTextItem(origin, item); }, PdfClipEdges::Paint::Glyphs);
        edges_.setTransform(shown);
    }

    // An upright image scaled to the whole pixels poppler's rasteriser paints it on, as it scales
    // it (PdfPixelGrid.h, PdfImageScaling.h); any other averaged down to the pixels it covers
    // when it is finer. What the library rasterised itself is laid as it is.
    void drawImage(const QRectF &drawn, const QImage &image, const QRectF &source, Qt::ImageConversionFlags flags) override
    {
        if (!image.text(QString::fromLatin1(kPdfPagesRasterImageKey)).isEmpty()) {
            each([&](QPainter &p) { p.drawImage(drawn, image, source, flags); });
            return;
        }
        const QTransform toDevice = target_.transform() * QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_);
        const std::optional<QRectF> onGrid = pixelsPerUnit_ > 0 ? pdfImageOnGrid(drawn, toDevice) : std::nullopt;
        const QRectF rect = onGrid.value_or(drawn);
        if (onGrid && drawOnPixels(*onGrid, toDevice, image, source, flags))
            return;
        // The pixels the image covers across and down, from how the transform stretches the
        // rectangle's sides.
        const QTransform &shown = target_.transform();
        const QLineF across = shown.map(QLineF(rect.topLeft(), rect.topRight()));
        const QLineF down = shown.map(QLineF(rect.topLeft(), rect.bottomLeft()));
        const double wide = across.length() * pixelsPerUnit_;
        const double high = down.length() * pixelsPerUnit_;
        const QRect part = source.toAlignedRect().intersected(image.rect());
        if (!std::isfinite(wide) || !std::isfinite(high) || part.isEmpty()
            || (part.width() <= kFinerBy * wide && part.height() <= kFinerBy * high)) {
            each([&](QPainter &p) { p.drawImage(rect, image, source, flags); });
            return;
        }
        // Qt's smooth scaling averages the pixels it leaves out when it shrinks an image.
        const int width = std::clamp(int(std::ceil(wide)), 1, part.width());
        const int height = std::clamp(int(std::ceil(high)), 1, part.height());
        const QImage averaged = image.copy(part).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (averaged.isNull()) {
            each([&](QPainter &p) { p.drawImage(rect, image, source, flags); });
            return;
        }
        // The source rectangle's fractions beyond the whole pixels taken, kept in proportion.
        const double sx = double(width) / part.width();
        const double sy = double(height) / part.height();
        const QRectF within((source.x() - part.x()) * sx, (source.y() - part.y()) * sy, source.width() * sx, source.height() * sy);
        each([&](QPainter &p) { p.drawImage(rect, averaged, within, flags); });
    }

private:
    // The image's samples scaled to the device pixels `rect` covers, drawn pixel for pixel;
    // false, drawing nothing, for part of a sample or a scaled picture past its allowance.
    bool drawOnPixels(const QRectF &rect, const QTransform &toDevice, const QImage &image, const QRectF &source,
                      Qt::ImageConversionFlags flags)
    {
        const QRect part = source.toAlignedRect().intersected(image.rect());
        const QRectF device = toDevice.mapRect(rect);
        const double wide = std::round(device.width()), high = std::round(device.height());
        if (part.isEmpty() || QRectF(part) != source || !(wide >= 1 && high >= 1))
            return false;
        const double grown = std::max(0.0, wide * high - double(part.width()) * part.height());
        if (enlarged_ + grown > kLargestEnlarged)
            return false;
        // The painter output holds an image's rows from its last (it lays the unit square upside
        // down), and the rasteriser spreads its longer blocks from the first: scaled from there.
        const QImage scaled = pdfScaledImage(part == image.rect() ? image : image.copy(part), int(wide), int(high), true);
        if (scaled.isNull())
            return false;
        each([&](QPainter &p) { p.drawImage(rect, scaled, QRectF(scaled.rect()), flags); });
        enlarged_ += grown;
        return true;
    }

    // Draws on the target and on each layer of the clip's sides.
    void each(const std::function<void(QPainter &)> &draw) { edges_.draw(draw); }

    QPainter &target_;
    double pixelsPerUnit_;
    PdfClipEdges edges_;
    // The pixels the page's enlarged images have grown by so far.
    double enlarged_ = 0;
};

ImageAveragingDevice::ImageAveragingDevice(QPainter &target, double pixelsPerUnit, bool smoothClips)
    : engine_(std::make_unique<Engine>(target, pixelsPerUnit, smoothClips))
{
}

bool ImageAveragingDevice::smoothedClips() const
{
    return engine_->smoothedClips();
}

ImageAveragingDevice::~ImageAveragingDevice() = default;

QPaintEngine *ImageAveragingDevice::paintEngine() const
{
    return engine_.get();
}

int ImageAveragingDevice::metric(PaintDeviceMetric metric) const
{
    // A picture's, which is what a page's drawing is recorded into.
    static const QPicture picture;
    switch (metric) {
    case PdmWidth:
        return picture.width();
    case PdmHeight:
        return picture.height();
    case PdmWidthMM:
        return picture.widthMM();
    case PdmHeightMM:
        return picture.heightMM();
    case PdmNumColors:
        return picture.colorCount();
    case PdmDepth:
        return picture.depth();
    case PdmDpiX:
        return picture.logicalDpiX();
    case PdmDpiY:
        return picture.logicalDpiY();
    case PdmPhysicalDpiX:
        return picture.physicalDpiX();
    case PdmPhysicalDpiY:
        return picture.physicalDpiY();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace velloran
