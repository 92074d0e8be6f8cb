// Transparency layers: drawing gathered in an offscreen image and composited as one.
#include "platform/GraphicsContext.h"

#include "platform/BandedImage.h"
#include "platform/GraphicsContext_p.h"

#include <cmath>

namespace velloran {

namespace {

// The layer's area in the pixels of the surface below: the clip, and with a shadow also the
// region whose content casts its shadow into the clip, so that redrawing part of a drawing
// keeps the shadows that fall into that part; cut to the rectangle when one is given.
QRectF layerArea(const GraphicsContext::Impl &d, const std::optional<Rect> &rect)
{
    QRectF area = d.state.clip;
    if (d.castsShadow() && !area.isEmpty()) {
        const double spread = 3 * shadowBoxRadius(d.shadowBlurPixels()) + 1;
        area |= area.translated(-d.shadowOffsetPixels()).adjusted(-spread, -spread, spread, spread);
    }
    if (rect)
        area &= d.userToPixel().mapRect(toQRectF(rectStandardized(*rect)));
    return area;
}

// On a banded image the layer is recorded for the band threads, which draw its pixels where
// they composite it, rather than drawn into an image on this thread. A layer too large for
// the offscreen budget (drawn at a lower resolution) is drawn as ever.
bool beginBandedLayer(GraphicsContext::Impl::Surface &layer, const GraphicsContext::Impl::Surface &below,
                      const QRect &area)
{
    auto *banded = dynamic_cast<BandedImage *>(below.painter->device());
    if (banded == nullptr || !banded->beginLayer(*below.painter, area.size()))
        return false;
    // The painter's own scaling of its device (an image of several pixels a point): the layer's
    // transforms go through it to the layer's pixels.
    const QTransform device = below.painter->deviceTransform();
    layer.painter = below.painter;
    layer.bandedLayer = banded;
    layer.worldToPixel = device;
    layer.base = below.base * below.worldToPixel * QTransform::fromTranslate(-area.x(), -area.y()) * device.inverted();
    layer.rectBelow = QRectF(area);
    layer.bounds = QRectF(0, 0, area.width(), area.height());
    return true;
}

void beginLayer(GraphicsContext::Impl &d, const std::optional<Rect> &rect)
{
    d.settle();
    if (d.surfaces.empty())
        return;
    using Surface = GraphicsContext::Impl::Surface;
    const Surface &below = d.surface();
    Surface layer;
    layer.stateBelow = d.state;
    layer.savedDepth = d.saved.size();
    if (d.layersAreGroupsOfTheFile()) {
        // A group of the file: exact at any zoom, and smaller than the image.
        const QRectF area = layerArea(d, rect);
        layer.base = below.base;
        layer.worldToPixel = below.worldToPixel;
        layer.bounds = below.bounds;
        if (!area.isEmpty()) {
            layer.painter = below.painter;
            layer.pdfGroup = d.pdfGroups.size();
            d.pdfGroups.push_back({d.state.alpha, below.worldToPixel.inverted().mapRect(area)});
            d.drawPdfMark(2 * *layer.pdfGroup);
            layer.painter->save();
        }
        d.surfaces.push_back(std::move(layer));
        d.state.alpha = 1;
        d.state.shadow.reset();
        d.state.clip = area;
        if (QPainter *p = d.painter())
            d.applyState(*p);
        return;
    }
    const QRect area = below.painter != nullptr ? layerArea(d, rect).toAlignedRect() : QRect();
    if (!area.isEmpty()) {
        const double pixels = static_cast<double>(area.width()) * area.height();
        const double resolution = pixels > kMaxOffscreenPixels ? std::sqrt(kMaxOffscreenPixels / pixels) : 1.0;
        const int width = std::max(1, static_cast<int>(std::ceil(area.width() * resolution)));
        const int height = std::max(1, static_cast<int>(std::ceil(area.height() * resolution)));
        std::unique_ptr<QImage> pixelsImage;
        if (resolution != 1 || !beginBandedLayer(layer, below, area))
            pixelsImage = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
        if (pixelsImage && !pixelsImage->isNull()) {
            pixelsImage->fill(Qt::transparent);
            layer.pixels = std::move(pixelsImage);
            layer.ownedPainter = std::make_unique<QPainter>(layer.pixels.get());
            layer.painter = layer.ownedPainter.get();
            layer.rectBelow = QRectF(area.x(), area.y(), width / resolution, height / resolution);
            layer.base = below.base * below.worldToPixel * QTransform::fromTranslate(-area.x(), -area.y())
                * QTransform::fromScale(resolution, resolution);
            layer.bounds = QRectF(0, 0, width, height);
        }
    }
    d.surfaces.push_back(std::move(layer));

    d.state.alpha = 1;
    d.state.blendMode = BlendMode::Normal;
    d.state.shadow.reset();
    d.state.clip = d.surface().bounds;
    if (QPainter *p = d.painter())
        d.applyState(*p);
}

} // namespace

bool GraphicsContext::Impl::endLayer()
{
    if (surfaces.size() <= 1)
        return false;
    while (saved.size() > surface().savedDepth)
        popState();
    settle();
    if (surface().pdfGroup) {
        Surface group = std::move(surfaces.back());
        surfaces.pop_back();
        group.painter->restore();
        drawPdfMark(2 * *group.pdfGroup + 1);
        state = group.stateBelow;
        applyState(*group.painter);
        return true;
    }
    Surface layer = std::move(surfaces.back());
    surfaces.pop_back();
    if (layer.ownedPainter)
        layer.ownedPainter->end();
    state = layer.stateBelow;
    // A shadow of the layer is cast from its pixels, here.
    const QImage banded = layer.bandedLayer ? layer.bandedLayer->endLayer(*layer.painter, castsShadow()) : QImage();
    const QImage *image = layer.bandedLayer ? &banded : layer.pixels.get();
    if (image != nullptr && !image->isNull()) {
        const QRectF target = layer.rectBelow;
        drawPixelContent(target, [image, &target](QPainter &p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(target, *image, QRectF(image->rect()));
        });
    }
    return true;
}

void GraphicsContext::beginTransparencyLayer()
{
    beginLayer(*d_, std::nullopt);
}

void GraphicsContext::beginTransparencyLayerInRect(const Rect &rect)
{
    beginLayer(*d_, rect);
}

bool GraphicsContext::endTransparencyLayer()
{
    return d_->endLayer();
}

Index GraphicsContext::transparencyLayerDepth() const
{
    return d_->surfaces.empty() ? 0 : static_cast<Index>(d_->surfaces.size() - 1);
}

} // namespace velloran
