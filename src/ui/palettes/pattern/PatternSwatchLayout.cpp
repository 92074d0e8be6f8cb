/*
 * Draws pattern swatches as images and works out where they go. patternBrowserSwatch turns one
 * tile into a square picture. The other two functions handle rectangles alone: flowedSwatchFrames
 * produces frames in row order, and leftAlignedSwatchFrames expects that order, since it finds
 * rows by watching the tops grow.
 */
#include "ui/palettes/pattern/PatternSwatchLayout.h"

#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

// Tiles up to this part of the cell repeat; larger ones are shown once.
constexpr double kTiledSwatchFraction = 0.8;
// Tops closer than this belong to one row.
constexpr qreal kSwatchRowTolerance = 0.5;
const QColor kSwatchFrameColor(0xC0, 0xC0, 0xC0);

} // namespace

QImage patternBrowserSwatch(const QImage &tile, int cellSize)
{
    if (tile.isNull() || cellSize <= 0)
        return {};
    QImage swatch(cellSize, cellSize, QImage::Format_ARGB32_Premultiplied);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    const QRectF square(0, 0, cellSize, cellSize);
    const qreal w = tile.width();
    const qreal h = tile.height();
    // In a cell of 64 the limit is 51.2, so a 51 by 51 tile repeats, while 52 in either direction
    // is enough for the single drawing below.
    if (w <= kTiledSwatchFraction * cellSize && h <= kTiledSwatchFraction * cellSize) {
        painter.drawTiledPixmap(square, QPixmap::fromImage(tile));
    } else {
        // The smaller ratio makes both sides fit: a 128 by 32 tile in a cell of 64 gets min(2,
        // 0.5) = 0.5, is shown at 64 by 16 and starts at (0, 24).
        const qreal scale = std::min(cellSize / h, cellSize / w);
        // Pixel tiles are enlarged pixel by pixel; only a reduction is smoothed.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
        const QSizeF shown(w * scale, h * scale);
        const QRectF target(QPointF((cellSize - shown.width()) / 2, (cellSize - shown.height()) / 2), shown);
        painter.drawImage(target, tile);
    }
    painter.setPen(QPen(kSwatchFrameColor, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inward, the 1 wide line lies wholly inside the image.
    painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
    return swatch;
}

std::vector<QRectF> flowedSwatchFrames(int count, QSizeF itemSize, qreal width, qreal inset, qreal spacing)
{
    std::vector<QRectF> frames;
    // A negative count would become a huge size here; it reserves nothing and the loop does not
    // run.
    frames.reserve(std::size_t(std::max(count, 0)));
    qreal x = inset;
    qreal y = inset;
    for (int item = 0; item < count; ++item) {
        // The first test keeps an item wider than the row from wrapping for ever onto empty rows.
        // With inset and spacing 8, items of 64 and width 240, items start at 8, 80 and 152; the
        // fourth would end at 288, past 232, and wraps.
        if (x > inset && x + itemSize.width() > width - inset) {
            x = inset;
            y += itemSize.height() + spacing;
        }
        frames.emplace_back(QPointF(x, y), itemSize);
        x += itemSize.width() + spacing;
    }
    return frames;
}

std::vector<QRectF> leftAlignedSwatchFrames(const std::vector<QRectF> &frames, qreal inset, qreal spacing)
{
    std::vector<QRectF> aligned;
    aligned.reserve(frames.size());
    bool rowStarted = false;
    qreal rowY = 0;
    qreal nextX = inset;
    for (const QRectF &frame : frames) {
        // rowY stays the top of the row's first item, so small drifts do not add up: after a top
        // of 8, 8.4 joins the row and 8.6 starts a new one.
        if (!rowStarted || frame.y() > rowY + kSwatchRowTolerance) {
            rowStarted = true;
            rowY = frame.y();
            nextX = inset;
        }
        aligned.emplace_back(QPointF(nextX, frame.y()), frame.size());
        nextX += frame.width() + spacing;
    }
    return aligned;
}

} // namespace velloran
