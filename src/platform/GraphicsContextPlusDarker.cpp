// Plus Darker on image targets. QPainter has no such composition, so the content is painted into
// an offscreen premultiplied image covering its device bounds (clipped as the target is) and
// then combined with the pixels below. With premultiplied channels measured from their alphas
// (a = alpha - channel, what the pixel lacks of white), the result adds those lacks:
//   alpha   = min(1, Sa + Da)
//   channel = max(0, alpha - (Sa - Sc) - (Da - Dc))
// which for opaque pixels is max(0, S + D - 1), and leaves the pixels below a clear source alone.
#include "platform/GraphicsContext.h"

#include "platform/BandedImage.h"
#include "platform/GraphicsContext_p.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace velloran {

namespace {

inline int plusDarkerChannel(int alpha, int sa, int sc, int da, int dc)
{
    return std::max(0, alpha - (sa - sc) - (da - dc));
}

// One premultiplied ARGB pixel of the content over one below (alpha 255 for opaque formats).
inline QRgb plusDarkerPixel(QRgb source, QRgb below, bool belowOpaque)
{
    const int sa = qAlpha(source);
    if (sa == 0)
        return below;
    const int da = belowOpaque ? 255 : qAlpha(below);
    const int alpha = std::min(255, sa + da);
    const int r = plusDarkerChannel(alpha, sa, qRed(source), da, qRed(below));
    const int g = plusDarkerChannel(alpha, sa, qGreen(source), da, qGreen(below));
    const int b = plusDarkerChannel(alpha, sa, qBlue(source), da, qBlue(below));
    return qRgba(std::min(r, alpha), std::min(g, alpha), std::min(b, alpha), belowOpaque ? 255 : alpha);
}

} // namespace

bool GraphicsContext::Impl::drawPlusDarkerContent(const QRectF &userBounds, const GraphicsPaintFunction &paint)
{
    QPainter *p = painter();
    if (p == nullptr)
        return false;
    QPaintDevice *device = p->device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    auto *below = static_cast<QImage *>(device);
    // A banded image draws what it recorded on its own threads: that must be on the pixels first,
    // and in an open layer they are the layer's.
    if (auto *banded = dynamic_cast<BandedImage *>(below); banded != nullptr)
        below = banded->pixelsNow(*p);
    if (below == nullptr)
        return false;
    const bool opaque = below->format() == QImage::Format_RGB32;
    if (!opaque && below->format() != QImage::Format_ARGB32_Premultiplied)
        return false;

    const QTransform toDevice = p->deviceTransform();
    // Antialiased edges reach a little past the content's bounds.
    const double m = 2;
    QRect area = toDevice.mapRect(userBounds).adjusted(-m, -m, m, m).toAlignedRect() & below->rect();
    if (p->hasClipping())
        area &= toDevice.map(p->clipPath()).boundingRect().toAlignedRect();
    if (area.isEmpty())
        return true;

    QImage content(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (content.isNull())
        return false;
    content.fill(Qt::transparent);
    {
        QPainter layer(&content);
        layer.setRenderHints(p->renderHints());
        layer.setOpacity(p->opacity());
        const QTransform toLayer = toDevice * QTransform::fromTranslate(-area.x(), -area.y());
        if (p->hasClipping()) {
            layer.setClipPath(toLayer.map(p->clipPath()));
        }
        layer.setWorldTransform(toLayer);
        layer.setPen(p->pen());
        layer.setBrush(p->brush());
        paint(layer);
    }

    for (int y = 0; y < area.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(content.constScanLine(y));
        auto *target = reinterpret_cast<QRgb *>(below->scanLine(area.y() + y)) + area.x();
        for (int x = 0; x < area.width(); ++x)
            target[x] = plusDarkerPixel(source[x], target[x], opaque);
    }
    return true;
}

} // namespace velloran
