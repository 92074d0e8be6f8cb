#include "platform/PdfClipEdges.h"

#include "platform/PdfPixelGrid.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// Past this many pixels from the origin a clip's bounds mean nothing.
constexpr double kFarthestBound = 1e9;

QPainterPath devicePath(const QRect &box, const QTransform &toDevice)
{
    QPainterPath path;
    if (box.isEmpty())
        return path;
    path.addPolygon(toDevice.inverted().map(QPolygonF(QRectF(box))));
    path.closeSubpath();
    return path;
}

} // namespace

// One clip intersected into the clip in force: a path or a region in the units of `toDevice`.
struct PdfClipEdges::Element {
    QPainterPath path;
    QRegion region;
    bool isRegion = false;
    QTransform toDevice;
    // The device box of an upright rectangle, whose sides the layers smooth; none for any other
    // clip, which clips the layers.
    std::optional<QRectF> box;
    // The device pixels the clip lies within.
    QRectF bounds;
};

// A column the clip holds in part, drawn into as the target is (its painter ends before its
// pixels go).
struct PdfClipEdges::Layer {
    QImage pixels;
    QPainter painter;
    // From the target's units to the layer's pixels.
    QTransform fromTarget;
    int x = 0, top = 0;
    double share = 0;
};

PdfClipEdges::PdfClipEdges(QPainter &target, double pixelsPerUnit, bool smooth)
    : target_(target), pixelsPerUnit_(pixelsPerUnit), smooth_(smooth && std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0)
{
}

PdfClipEdges::~PdfClipEdges() = default;

void PdfClipEdges::clear()
{
    elements_.clear();
    known_ = true;
}

void PdfClipEdges::add(Element element, Qt::ClipOperation operation)
{
    switch (operation) {
    case Qt::NoClip:
        clear();
        break;
    case Qt::ReplaceClip:
        clear();
        elements_.push_back(std::move(element));
        break;
    case Qt::IntersectClip:
        elements_.push_back(std::move(element));
        break;
    default:
        known_ = false;
        break;
    }
}

void PdfClipEdges::clipToPath(const QPainterPath &path, Qt::ClipOperation operation, const QTransform &transform)
{
    if (operation == Qt::NoClip) {
        // Unclipped first, so that the runs need no clip of their own turned off and on: each
        // restored state sets its clip again from none.
        target_.setClipPath(path, operation);
        endLayers();
        clear();
        return;
    }
    endLayers();
    if (!smooth_) {
        target_.setClipPath(path, operation);
        return;
    }
    Element element;
    element.path = path;
    element.toDevice = transform * QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_);
    element.box = pdfUprightBox(path, element.toDevice);
    QPainterPath clipped = path;
    if (element.box) {
        // The target holds what the clip holds whole; its sides are the layers'.
        const PdfClipOnGrid onGrid = pdfClipOnGrid(*element.box);
        clipped = devicePath(QRect(QPoint(onGrid.left, onGrid.top), QPoint(onGrid.right - 1, onGrid.bottom - 1)), element.toDevice);
        clipped.setFillRule(path.fillRule());
        element.bounds = *element.box;
    } else {
        element.bounds = element.toDevice.mapRect(path.controlPointRect());
    }
    add(std::move(element), operation);
    target_.setClipPath(clipped, operation);
}

void PdfClipEdges::clipToRegion(const QRegion &region, Qt::ClipOperation operation, const QTransform &transform)
{
    if (operation == Qt::NoClip) {
        target_.setClipRegion(region, operation);
        endLayers();
        clear();
        return;
    }
    endLayers();
    if (smooth_) {
        Element element;
        element.region = region;
        element.isRegion = true;
        element.toDevice = transform * QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_);
        element.bounds = element.toDevice.mapRect(QRectF(region.boundingRect()));
        add(std::move(element), operation);
    }
    target_.setClipRegion(region, operation);
}

void PdfClipEdges::setClipEnabled(bool enabled)
{
    // The runs go in while the target is unclipped.
    if (enabled)
        endLayers();
    target_.setClipping(enabled);
    if (!enabled)
        endLayers();
    enabled_ = enabled;
}

void PdfClipEdges::beginLayers()
{
    // Made at the first thing drawn: clips are set and replaced far more often than drawn through
    // (each restored state sets its clip again).
    pending_ = smooth_ && known_ && enabled_ && !elements_.empty() && runs_ < kMostRuns;
}

void PdfClipEdges::openLayers()
{
    pending_ = false;
    // The upright rectangles' common box, and the bounds of the rest.
    std::optional<QRectF> box;
    QRectF bounds(QPointF(-kFarthestBound, -kFarthestBound), QPointF(kFarthestBound, kFarthestBound));
    for (const Element &element : elements_) {
        if (element.box)
            box = box ? box->intersected(*element.box) : *element.box;
        bounds = bounds.intersected(element.bounds);
    }
    if (!box || bounds.isEmpty())
        return;
    const PdfClipOnGrid onGrid = pdfClipOnGrid(*box);
    const int top = std::max(onGrid.top, int(std::floor(bounds.top())));
    const int bottom = std::min(onGrid.bottom, int(std::ceil(bounds.bottom())));
    for (const PdfClipOnGrid::Column &edge : onGrid.edges) {
        const int rows = bottom - top;
        if (rows <= 0 || edge.x + 1 <= bounds.left() || edge.x >= bounds.right() || layerPixels_ + rows > kMostLayerPixels)
            continue;
        auto layer = std::make_unique<Layer>();
        layer->pixels = QImage(1, rows, QImage::Format_ARGB32_Premultiplied);
        if (layer->pixels.isNull())
            continue;
        layerPixels_ += rows;
        layer->pixels.fill(Qt::transparent);
        // The target's resolution, so that a font sized in points takes the size it takes there.
        if (const QPaintDevice *device = target_.device()) {
            layer->pixels.setDotsPerMeterX(int(std::lround(device->logicalDpiX() / 0.0254)));
            layer->pixels.setDotsPerMeterY(int(std::lround(device->logicalDpiY() / 0.0254)));
        }
        layer->x = edge.x;
        layer->top = top;
        layer->share = edge.share;
        const QTransform toLayer = QTransform::fromTranslate(-edge.x, -top);
        layer->fromTarget = QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_) * toLayer;
        QPainter &painter = layer->painter;
        painter.begin(&layer->pixels);
        painter.setRenderHints(target_.renderHints());
        // The clips Qt smooths itself clip the layer as they clip the target.
        for (const Element &element : elements_) {
            if (element.box)
                continue;
            painter.setTransform(element.toDevice * toLayer);
            if (element.isRegion)
                painter.setClipRegion(element.region, Qt::IntersectClip);
            else
                painter.setClipPath(element.path, Qt::IntersectClip);
        }
        painter.setTransform(target_.transform() * layer->fromTarget);
        painter.setPen(target_.pen());
        painter.setBrush(target_.brush());
        painter.setBrushOrigin(target_.brushOrigin());
        painter.setFont(target_.font());
        painter.setBackground(target_.background());
        painter.setBackgroundMode(target_.backgroundMode());
        painter.setCompositionMode(target_.compositionMode());
        painter.setOpacity(target_.opacity() * edge.share);
        layers_.push_back(std::move(layer));
    }
}

void PdfClipEdges::endLayers()
{
    pending_ = false;
    if (layers_.empty())
        return;
    std::vector<std::unique_ptr<Layer>> ended;
    ended.swap(layers_);
    // The runs are laid in device pixels, unclipped (each layer was clipped as the target is, and
    // lies outside what the target's clip holds), at their colours' own alpha: the layer's paint
    // already shows at the clip's share.
    const QPen pen = target_.pen();
    const QBrush brush = target_.brush();
    const QTransform transform = target_.transform();
    const double opacity = target_.opacity();
    const QPainter::CompositionMode mode = target_.compositionMode();
    const bool clipped = target_.hasClipping();
    // Device pixels in the target's units: through its own transform while that only scales and
    // moves (as the painter output's mostly does), so that the runs change no more state.
    const QTransform toDevice = transform * QTransform::fromScale(pixelsPerUnit_, pixelsPerUnit_);
    const bool upright = toDevice.type() <= QTransform::TxScale && toDevice.isInvertible();
    const QTransform fromDevice = upright ? toDevice.inverted() : QTransform::fromScale(1 / pixelsPerUnit_, 1 / pixelsPerUnit_);
    bool laying = false;
    for (const std::unique_ptr<Layer> &layer : ended) {
        layer->painter.end();
        const QImage &pixels = layer->pixels;
        const auto *column = reinterpret_cast<const QRgb *>(pixels.constBits());
        const qsizetype step = pixels.bytesPerLine() / qsizetype(sizeof(QRgb));
        for (int y = 0; y < pixels.height() && runs_ < kMostRuns;) {
            const QRgb pixel = column[y * step];
            int end = y + 1;
            while (end < pixels.height() && column[end * step] == pixel)
                ++end;
            if (qAlpha(pixel) > 0) {
                if (!laying) {
                    laying = true;
                    if (clipped)
                        target_.setClipping(false);
                    target_.setOpacity(1);
                    target_.setCompositionMode(QPainter::CompositionMode_SourceOver);
                    if (!upright)
                        target_.setTransform(QTransform());
                    target_.setPen(Qt::NoPen);
                }
                target_.setBrush(QColor::fromRgba(qUnpremultiply(pixel)));
                target_.drawRect(fromDevice.mapRect(QRectF(layer->x, layer->top + y, 1, end - y)));
                ++runs_;
            }
            y = end;
        }
    }
    if (!laying)
        return;
    target_.setPen(pen);
    target_.setBrush(brush);
    if (!upright)
        target_.setTransform(transform);
    target_.setCompositionMode(mode);
    target_.setOpacity(opacity);
    if (clipped)
        target_.setClipping(true);
}

void PdfClipEdges::draw(const std::function<void(QPainter &)> &draw, Paint paint)
{
    if (pending_)
        openLayers();
    draw(target_);
    for (const std::unique_ptr<Layer> &layer : layers_) {
        if (paint == Paint::Glyphs)
            layer->painter.setOpacity(target_.opacity());
        draw(layer->painter);
        if (paint == Paint::Glyphs)
            layer->painter.setOpacity(target_.opacity() * layer->share);
    }
}

void PdfClipEdges::setState(const std::function<void(QPainter &)> &set)
{
    set(target_);
    for (const std::unique_ptr<Layer> &layer : layers_)
        set(layer->painter);
}

void PdfClipEdges::setOpacity(double opacity)
{
    target_.setOpacity(opacity);
    for (const std::unique_ptr<Layer> &layer : layers_)
        layer->painter.setOpacity(opacity * layer->share);
}

void PdfClipEdges::setTransform(const QTransform &transform)
{
    target_.setTransform(transform);
    for (const std::unique_ptr<Layer> &layer : layers_)
        layer->painter.setTransform(transform * layer->fromTarget);
}

} // namespace velloran
