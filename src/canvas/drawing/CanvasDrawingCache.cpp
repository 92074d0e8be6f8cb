#include "canvas/drawing/CanvasDrawingCache.h"

#include "platform/WorkerThreads.h"

#include <QPainter>

#include <algorithm>
#include <atomic>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// A scroll moves the picture when the move is a whole number of pixels at both ratios, so that
// the moved pixels are the ones a fresh drawing would give.
bool wholePixels(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// A picture of the viewport's pixels and the margin's at the state's ratio and resolution, not
// yet drawn.
QImage pictureFor(const CanvasDrawingCache::State &state, int margin)
{
    const QSize pixels(int(std::ceil((state.size.width() + 2 * margin) * state.devicePixelRatio)),
                       int(std::ceil((state.size.height() + 2 * margin) * state.devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(state.devicePixelRatio);
    image.setDotsPerMeterX(int(std::lround(state.logicalDpiX / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(state.logicalDpiY / 0.0254)));
    return image;
}

// Draws the source rectangle of one picture over the target rectangle of another, larger, each
// pixel taking the source pixel under its centre: a tenth of what the painter's scaled drawing
// of a whole viewport costs.
void scaleUpPixelByPixel(const QImage &from, const QRect &source, QImage &to, const QRect &target)
{
    const QRect drawn = target & to.rect();
    if (drawn.isEmpty())
        return;
    std::vector<int> columns(std::size_t(drawn.width()));
    for (int x = 0; x < drawn.width(); ++x) {
        const double centre = (drawn.x() + x - target.x() + 0.5) * source.width() / target.width();
        columns[std::size_t(x)] = std::clamp(source.x() + int(centre), source.left(), source.right());
    }
    const uchar *in = from.constBits();
    uchar *out = to.bits();
    const qsizetype inStride = from.bytesPerLine();
    const qsizetype outStride = to.bytesPerLine();
    // In bands of rows over a few threads: each writes its own rows of its own image.
    constexpr int kBandRows = 64;
    const int bands = (drawn.height() + kBandRows - 1) / kBandRows;
    std::atomic<int> next{0};
    runOnWorkerThreads(workerThreadCount(std::size_t(bands)), [&] {
        for (int band = next++; band < bands; band = next++) {
            const int first = drawn.top() + band * kBandRows;
            const int last = std::min(drawn.bottom(), first + kBandRows - 1);
            for (int y = first; y <= last; ++y) {
                const double centre = (y - target.y() + 0.5) * source.height() / target.height();
                const int row = std::clamp(source.y() + int(centre), source.top(), source.bottom());
                const auto *line = reinterpret_cast<const quint32 *>(in + row * inStride);
                auto *put = reinterpret_cast<quint32 *>(out + y * outStride) + drawn.x();
                for (int x = 0; x < drawn.width(); ++x)
                    put[x] = line[columns[std::size_t(x)]];
            }
        }
    });
}

} // namespace

void CanvasDrawingCache::setEnabled(bool enabled)
{
    enabled_ = enabled;
    watchedTouched_ = true;
    resetFocus();
    if (!enabled_) {
        image_ = QImage();
        spare_ = QImage();
        stale_ = QRegion();
        pending_ = QRegion();
    }
}

void CanvasDrawingCache::setMargin(int margin)
{
    margin = std::max(margin, 0);
    if (margin == margin_)
        return;
    margin_ = margin;
    watchedTouched_ = true;
    resetFocus();
    image_ = QImage();
    spare_ = QImage();
    stale_ = QRegion();
    pending_ = QRegion();
}

void CanvasDrawingCache::invalidate(const QRect &rect)
{
    invalidate(QRegion(rect));
}

void CanvasDrawingCache::invalidate(const QRegion &region)
{
    if (image_.isNull() || region.isEmpty())
        return;
    if (region.intersects(watched_))
        watchedTouched_ = true;
    stale_ += region;
    if (focusGraphic_) {
        otherStale_ += region;
        otherChanges_ += region;
    }
}

void CanvasDrawingCache::invalidateAll()
{
    watchedTouched_ = true;
    resetFocus();
    if (!image_.isNull()) {
        stale_ = QRegion(pictureRect());
        pending_ = QRegion();
    }
}

void CanvasDrawingCache::invalidateForGraphic(const QRect &rect, const void *graphic)
{
    if (image_.isNull() || rect.isEmpty())
        return;
    if (rect.intersects(watched_))
        watchedTouched_ = true;
    if (graphic != focusGraphic_) {
        resetFocus();
        focusGraphic_ = graphic;
        // What is stale already was made so by something else.
        otherStale_ = stale_;
    }
    stale_ += rect;
    focusStale_ += rect;
    if (graphic == translating_)
        translatingSeen_ = true;
    else
        ++focusReshapes_;
}

void CanvasDrawingCache::focusOn(const void *graphic)
{
    if (image_.isNull() || !graphic || graphic == focusGraphic_)
        return;
    resetFocus();
    focusGraphic_ = graphic;
    otherStale_ = stale_;
}

QRegion CanvasDrawingCache::takeOtherChanges()
{
    return std::exchange(otherChanges_, QRegion());
}

void CanvasDrawingCache::resetFocus()
{
    focusGraphic_ = nullptr;
    ++focusGeneration_;
    ++focusReshapes_;
    focusTranslation_ = QPointF();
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
           && staleRegion().isEmpty() && pendingRegion().isEmpty();
}

QRegion CanvasDrawingCache::begin(const State &state, const QRegion &wanted)
{
    if (!enabled_)
        return wanted;
    const QRect whole = pictureRectFor(state.size);
    bool changed = true;
    if (image_.isNull()) {
        image_ = pictureFor(state, margin_);
        // The next placeholder's picture, its pages touched now, while the first drawing of the
        // whole picture takes far longer.
        spare_ = pictureFor(state, margin_);
        spare_.fill(Qt::black);
        resetFocus();
        stale_ = QRegion(whole);
        pending_ = QRegion();
    } else if (state.inputs.showsOtherDrawingThan(state_.inputs)) {
        resetFocus();
        waitForBackdrop(state);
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
    } else {
        changed = false;
    }
    // Each change above moved the picture or made all of it stale or pending.
    if (changed)
        watchedTouched_ = true;
    state_ = state;
    stale_ &= whole;
    pending_ &= whole;
    return stale_ & wanted;
}

void CanvasDrawingCache::keepAsPlaceholder(const State &state)
{
    QImage old = std::move(image_);
    const State was = state_;
    ++placeholders_;
    image_ = takeSpareOrNewPicture(state);
    const double ratio = state.devicePixelRatio;
    // Laid out in the pictures' own pixels: the new one's ratio is set again at the end.
    image_.setDevicePixelRatio(1);
    {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // A viewport point of the old frame goes where the same document point is now; the old
        // picture's corner lies a margin before the old viewport's, the new one's likewise.
        const double scale = state.zoomFactor / was.zoomFactor;
        const QRectF target(((was.scrollOrigin.x - state.scrollOrigin.x) * state.zoomFactor + margin_ - margin_ * scale) * ratio,
                            ((was.scrollOrigin.y - state.scrollOrigin.y) * state.zoomFactor + margin_ - margin_ * scale) * ratio,
                            (was.size.width() + 2 * margin_) * scale * ratio,
                            (was.size.height() + 2 * margin_) * scale * ratio);
        // Only the part of the old picture that lands in the new one is drawn: after a zoom in,
        // most of it falls outside. Moved by a fraction of a pixel, to the nearest pixel, which
        // keeps it sharp; scaled up pixel by pixel, which a stand-in of a few turns can afford,
        // and down smoothly, so that fine lines do not break up.
        QRegion uncovered(image_.rect());
        const QRectF landing = target & QRectF(image_.rect());
        if (!landing.isEmpty() && !old.isNull() && target.width() > 0 && target.height() > 0) {
            const double toOldX = old.width() / target.width();
            const double toOldY = old.height() / target.height();
            const QRect source = QRectF((landing.x() - target.x()) * toOldX, (landing.y() - target.y()) * toOldY,
                                        landing.width() * toOldX, landing.height() * toOldY)
                                     .toAlignedRect()
                                 & old.rect();
            const QRect placed = QRectF(target.x() + source.x() / toOldX, target.y() + source.y() / toOldY,
                                        source.width() / toOldX, source.height() / toOldY)
                                     .toRect();
            if (!source.isEmpty() && !placed.isEmpty()) {
                old.setDevicePixelRatio(1);
                if (placed.size() == source.size()) {
                    painter.drawImage(placed.topLeft(), old, source);
                } else if (scale > 1 && old.format() == image_.format() && old.depth() == 32) {
                    scaleUpPixelByPixel(old, source, image_, placed);
                } else {
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    painter.drawImage(placed, old, source);
                }
                uncovered -= placed;
            }
        }
        for (const QRect &rect : uncovered)
            painter.fillRect(rect, QColor::fromRgba(state.inputs.windowBackground));
    }
    image_.setDevicePixelRatio(ratio);
    spare_ = std::move(old);
    stale_ = QRegion();
    pending_ = QRegion(pictureRectFor(state.size));
}

bool CanvasDrawingCache::spareWanted() const
{
    return enabled_ && !image_.isNull() && (spare_.size() != image_.size() || spare_.format() != image_.format());
}

void CanvasDrawingCache::makeSpare()
{
    if (!spareWanted())
        return;
    spare_ = pictureFor(state_, margin_);
    spare_.fill(Qt::black);
}

QImage CanvasDrawingCache::takeSpareOrNewPicture(const State &state)
{
    // The picture before the one before is reused where it has the size: a fresh image of this
    // size costs more in the kernel's first touch of its pages than the whole placeholder.
    const QRect whole = pictureRectFor(state.size);
    const QSize pixels(int(std::ceil(whole.width() * state.devicePixelRatio)),
                       int(std::ceil(whole.height() * state.devicePixelRatio)));
    QImage picture;
    if (spare_.size() == pixels && spare_.format() == QImage::Format_RGB32) {
        picture = std::move(spare_);
        picture.setDotsPerMeterX(int(std::lround(state.logicalDpiX / 0.0254)));
        picture.setDotsPerMeterY(int(std::lround(state.logicalDpiY / 0.0254)));
    } else {
        picture = pictureFor(state, margin_);
        ++freshPictures_;
    }
    spare_ = QImage();
    return picture;
}

void CanvasDrawingCache::waitForBackdrop(const State &state)
{
    ++placeholders_;
    if (!sameFrame(state)) {
        // The picture of another frame says nothing of this one.
        QImage old = std::move(image_);
        image_ = takeSpareOrNewPicture(state);
        image_.setDevicePixelRatio(state.devicePixelRatio);
        spare_ = std::move(old);
    }
    image_.fill(QColor::fromRgba(state.inputs.windowBackground));
    stale_ = QRegion();
    pending_ = QRegion(pictureRectFor(state.size));
    backdropWanted_ = true;
}

void CanvasDrawingCache::scrollPicture(int dx, int dy)
{
    const QRect whole = pictureRect();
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
        const QRectF source((rect.x() + margin_) * ratio, (rect.y() + margin_) * ratio, rect.width() * ratio,
                            rect.height() * ratio);
        painter.drawImage(QRectF(rect), image_, source);
    }
    painter.restore();
}

} // namespace velloran
