#include "platform/ImageAveragingDevice.h"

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
    Engine(QPainter &target, double pixelsPerUnit) : QPaintEngine(AllFeatures), target_(target), pixelsPerUnit_(pixelsPerUnit) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // In the order a picture records state, so that the target records it alike.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            target_.setPen(state.pen());
        if (flags & DirtyBrush)
            target_.setBrush(state.brush());
        if (flags & DirtyBrushOrigin)
            target_.setBrushOrigin(state.brushOrigin());
        if (flags & DirtyBackground)
            target_.setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            target_.setBackgroundMode(state.backgroundMode());
        if (flags & DirtyFont)
            target_.setFont(state.font());
        if (flags & DirtyTransform)
            target_.setTransform(state.transform());
        if (flags & DirtyClipEnabled)
            target_.setClipping(state.isClipEnabled());
        if (flags & DirtyClipRegion)
            target_.setClipRegion(state.clipRegion(), state.clipOperation());
        if (flags & DirtyClipPath)
            target_.setClipPath(state.clipPath(), state.clipOperation());
        if (flags & DirtyHints) {
            target_.setRenderHints(~state.renderHints(), false);
            target_.setRenderHints(state.renderHints(), true);
        }
        if (flags & DirtyCompositionMode)
            target_.setCompositionMode(state.compositionMode());
        if (flags & DirtyOpacity)
            target_.setOpacity(state.opacity());
    }

    void drawRects(const QRect *rects, int count) override { target_.drawRects(rects, count); }
    void drawRects(const QRectF *rects, int count) override { target_.drawRects(rects, count); }
    void drawLines(const QLine *lines, int count) override { target_.drawLines(lines, count); }
    void drawLines(const QLineF *lines, int count) override { target_.drawLines(lines, count); }
    void drawEllipse(const QRectF &rect) override { target_.drawEllipse(rect); }
    void drawEllipse(const QRect &rect) override { target_.drawEllipse(rect); }
    // An upright rectangle filled or stroked, or an upright line stroked, with its edges on the
    // pixels poppler's rasteriser puts them on (PdfPixelGrid.h).
    void drawPath(const QPainterPath &path) override
    {
        const QPen pen = target_.pen();
        const QBrush brush = target_.brush();
        const QTransform toDevice = target_.transform() * QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_);
        std::optional<QPainterPath> onGrid;
        QBrush paint;
        if (!(pixelsPerUnit_ > 0)) {
        } else if (pen.style() == Qt::NoPen && brush.style() != Qt::NoBrush) {
            onGrid = pdfFillOnGrid(path, toDevice);
            paint = brush;
        } else if (brush.style() == Qt::NoBrush && pen.style() != Qt::NoPen) {
            onGrid = pdfStrokeOnGrid(path, pen, toDevice);
            paint = pen.brush();
        }
        if (!onGrid) {
            target_.drawPath(path);
            return;
        }
        target_.setPen(Qt::NoPen);
        target_.setBrush(paint);
        target_.drawPath(*onGrid);
        target_.setBrush(brush);
        target_.setPen(pen);
    }
    void drawPoints(const QPointF *points, int count) override { target_.drawPoints(points, count); }
    void drawPoints(const QPoint *points, int count) override { target_.drawPoints(points, count); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        switch (mode) {
        case PolylineMode:
            target_.drawPolyline(points, count);
            break;
        case ConvexMode:
            target_.drawConvexPolygon(points, count);
            break;
        default:
            target_.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        }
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
        target_.drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        target_.drawTiledPixmap(rect, pixmap, offset);
    }
    // Each glyph poppler's painter output shows comes as a text item of its own at the origin of
    // its transform: set where poppler's rasteriser sets it (PdfPixelGrid.h).
    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QTransform shown = target_.transform();
        const QPointF at = shown.map(origin) * pixelsPerUnit_;
        const QPointF by = (pdfGlyphOriginOnGrid(at) - at) / pixelsPerUnit_;
        if (!(pixelsPerUnit_ > 0) || !std::isfinite(by.x()) || !std::isfinite(by.y()) || by.isNull()) {
            target_.drawTextItem(origin, item);
            return;
        }
        target_.setTransform(shown * QTransform::fromTranslate(by.x(), by.y()));
        target_.drawTextItem(origin, item);
        target_.setTransform(shown);
    }

    // An upright image scaled to the whole pixels poppler's rasteriser paints it on, as it scales
    // it (PdfPixelGrid.h, PdfImageScaling.h); any other averaged down to the pixels it covers
    // when it is finer. What the library rasterised itself is laid as it is.
    void drawImage(const QRectF &drawn, const QImage &image, const QRectF &source, Qt::ImageConversionFlags flags) override
    {
        if (!image.text(QString::fromLatin1(kPdfPagesRasterImageKey)).isEmpty()) {
            target_.drawImage(drawn, image, source, flags);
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
            target_.drawImage(rect, image, source, flags);
            return;
        }
        // Qt's smooth scaling averages the pixels it leaves out when it shrinks an image.
        const int width = std::clamp(int(std::ceil(wide)), 1, part.width());
        const int height = std::clamp(int(std::ceil(high)), 1, part.height());
        const QImage averaged = image.copy(part).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (averaged.isNull()) {
            target_.drawImage(rect, image, source, flags);
            return;
        }
        // The source rectangle's fractions beyond the whole pixels taken, kept in proportion.
        const double sx = double(width) / part.width();
        const double sy = double(height) / part.height();
        const QRectF within((source.x() - part.x()) * sx, (source.y() - part.y()) * sy, source.width() * sx, source.height() * sy);
        target_.drawImage(rect, averaged, within, flags);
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
        target_.drawImage(rect, scaled, QRectF(scaled.rect()), flags);
        enlarged_ += grown;
        return true;
    }

    QPainter &target_;
    double pixelsPerUnit_;
    // The pixels the page's enlarged images have grown by so far.
    double enlarged_ = 0;
};

ImageAveragingDevice::ImageAveragingDevice(QPainter &target, double pixelsPerUnit)
    : engine_(std::make_unique<Engine>(target, pixelsPerUnit))
{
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
