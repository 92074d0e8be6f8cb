#include "canvas/drawing/CanvasDrawingCache.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace velloran {

namespace {

// A scroll moves the picture when the move is a whole number of pixels at both ratios, so that
// the moved pixels are the ones a fresh drawing would give.
bool wholePixels(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// A picture of the viewport's pixels at the state's ratio and resolution, not yet drawn.
QImage pictureFor(const CanvasDrawingCache::State &state)
{
    const QSize pixels(int(std::ceil(state.size.width() * state.devicePixelRatio)),
                       int(std::ceil(state.size.height() * state.devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(state.devicePixelRatio);
    image.setDotsPerMeterX(int(std::lround(state.logicalDpiX / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(state.logicalDpiY / 0.0254)));
    return image;
}

} // namespace

void CanvasDrawingCache::setEnabled(bool enabled)
{
    enabled_ = enabled;
    resetFocus();
    if (!enabled_) {
        image_ = QImage();
        stale_ = QRegion();
        pending_ = QRegion();
    }
}

void CanvasDrawingCache::invalidate(const QRect &rect)
{
    invalidate(QRegion(rect));
}

void CanvasDrawingCache::invalidate(const QRegion &region)
{
    if (image_.isNull() || region.isEmpty())
        return;
    stale_ += region;
    if (focusGraphic_) {
        otherStale_ += region;
        otherChanges_ += region;
    }
}

void CanvasDrawingCache::invalidateAll()
{
    resetFocus();
    if (!image_.isNull()) {
        stale_ = QRegion(QRect(QPoint(0, 0), state_.size));
        pending_ = QRegion();
    }
}

void CanvasDrawingCache::invalidateForGraphic(const QRect &rect, const void *graphic)
{
    if (image_.isNull() || rect.isEmpty())
        return;
    if (graphic != focusGraphic_) {
        resetFocus();
        focusGraphic_ = graphic;
        // What is stale already was made so by something else.
        otherStale_ = stale_;
    }
    stale_ += rect;
    focusStale_ += rect;
}

QRegion CanvasDrawingCache::takeOtherChanges()
{
    return std::exchange(otherChanges_, QRegion());
}

void CanvasDrawingCache::resetFocus()
{
    focusGraphic_ = nullptr;
    ++focusGeneration_;
    focusStale_ = QRegion();
    otherStale_ = QRegion();
    otherChanges_ = QRegion();
}

bool CanvasDrawingCache::sameFrame(const State &state) const
{
    return !image_.isNull() && state.size == state_.size && state.devicePixelRatio == state_.devicePixelRatio
           && state.logicalDpiX == state_.logicalDpiX && state.logicalDpiY == state_.logicalDpiY
           && state.zoomFactor == state_.zoomFactor;
}

bool CanvasDrawingCache::complete(const State &state) const
{
    if (!enabled_)
        return true;
    return sameFrame(state) && state.inputs == state_.inputs && state.scrollOrigin == state_.scrollOrigin
           && stale_.isEmpty() && pending_.isEmpty();
}

QRegion CanvasDrawingCache::begin(const State &state, const QRegion &wanted)
{
    if (!enabled_)
        return wanted;
    const QRect whole(QPoint(0, 0), state.size);
    if (image_.isNull()) {
        image_ = pictureFor(state);
        resetFocus();
        stale_ = QRegion(whole);
        pending_ = QRegion();
    } else if (!sameFrame(state)) {
        resetFocus();
        // What depends on the zoom (the margin's line, the handles) changes with it: the old
        // picture stands in all the same, none of it taken for fresh.
        keepAsPlaceholder(state);
    } else if (state.inputs != state_.inputs) {
        resetFocus();
        stale_ = QRegion(whole);
        pending_ = QRegion();
    } else if (state.scrollOrigin != state_.scrollOrigin) {
        resetFocus();
        const double dx = (state_.scrollOrigin.x - state.scrollOrigin.x) * state.zoomFactor;
        const double dy = (state_.scrollOrigin.y - state.scrollOrigin.y) * state.zoomFactor;
        const bool movable = wholePixels(dx) && wholePixels(dy) && wholePixels(dx * state.devicePixelRatio)
                             && wholePixels(dy * state.devicePixelRatio) && std::abs(dx) < state.size.width()
                             && std::abs(dy) < state.size.height();
        if (movable)
            scrollPicture(int(std::round(dx)), int(std::round(dy)));
        else
            keepAsPlaceholder(state);
    }
    state_ = state;
    stale_ &= whole;
    pending_ &= whole;
    return stale_ & wanted;
}

void CanvasDrawingCache::keepAsPlaceholder(const State &state)
{
    const QImage old = std::move(image_);
    const State was = state_;
    image_ = pictureFor(state);
    {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(0, 0, state.size.width(), state.size.height()),
                         QColor::fromRgba(state.inputs.windowBackground));
        // A viewport point of the old frame goes where the same document point is now.
        const double scale = state.zoomFactor / was.zoomFactor;
        const QRectF target((was.scrollOrigin.x - state.scrollOrigin.x) * state.zoomFactor,
                            (was.scrollOrigin.y - state.scrollOrigin.y) * state.zoomFactor, was.size.width() * scale,
                            was.size.height() * scale);
        // Scaled smoothly; moved by a fraction of a pixel, to the nearest pixel, which keeps it sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1);
        painter.drawImage(target, old, QRectF(old.rect()));
    }
    stale_ = QRegion();
    pending_ = QRegion(QRect(QPoint(0, 0), state.size));
}

void CanvasDrawingCache::scrollPicture(int dx, int dy)
{
    const QRect whole(QPoint(0, 0), state_.size);
    const double ratio = image_.devicePixelRatio();
    const int pdx = int(std::round(dx * ratio));
    const int pdy = int(std::round(dy * ratio));
    const int width = image_.width();
    const int height = image_.height();
    const qsizetype stride = image_.bytesPerLine();
    const int rows = height - std::abs(pdy);
    const int columns = width - std::abs(pdx);
    if (rows > 0 && columns > 0) {
        uchar *bits = image_.bits();
        const int bytes = columns * 4;
        const int fromX = pdx < 0 ? -pdx : 0;
        const int toX = pdx > 0 ? pdx : 0;
        // Rows are copied in the order that never overwrites a row still to be read.
        for (int i = 0; i < rows; ++i) {
            const int row = pdy > 0 ? rows - 1 - i : i;
            const int fromY = pdy < 0 ? row - pdy : row;
            const int toY = pdy > 0 ? row + pdy : row;
            std::memmove(bits + toY * stride + toX * 4, bits + fromY * stride + fromX * 4, std::size_t(bytes));
        }
    }
    QRegion moved = stale_.translated(dx, dy) & whole;
    moved += QRegion(whole) - QRegion(whole.translated(dx, dy));
    stale_ = moved;
    pending_ = pending_.translated(dx, dy) & whole;
}

void CanvasDrawingCache::show(QPainter &painter, const QRegion &region) const
{
    if (image_.isNull() || region.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const double ratio = image_.devicePixelRatio();
    // Rectangle by rectangle: a plain copy each, where a clip region would blend span by span.
    for (const QRect &rect : region) {
        const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
        painter.drawImage(QRectF(rect), image_, source);
    }
    painter.restore();
}

} // namespace velloran
