#include "ui/palettes/pattern/PatternTileRolling.h"

#include <QColorSpace>

#include <cstring>

namespace velloran {

namespace {

int patternRollWrapped(int value, int size)
{
    const int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

} // namespace

QImage rolledTileImage(const QImage &tile, int over, int down)
{
    if (tile.isNull() || tile.format() == QImage::Format_Grayscale8 || tile.format() == QImage::Format_Grayscale16)
        return tile;
    // Whole pixels of four bytes, so that columns move by plain copies.
    const QImage source = tile.depth() == 32 ? tile : tile.convertToFormat(tile.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    const int shiftAcross = patternRollWrapped(over, width);
    const int shiftDown = patternRollWrapped(down, height);
    if (shiftAcross == 0 && shiftDown == 0)
        return tile;
    QImage rolled(source.size(), source.format());
    constexpr int bytes = 4;
    for (int row = 0; row < height; ++row) {
        const uchar *from = source.constScanLine(row);
        uchar *to = rolled.scanLine(patternRollWrapped(row + shiftDown, height));
        // Columns 0 .. width - shift - 1 move right by shift; the rest come round to the left.
        std::memcpy(to + qsizetype(shiftAcross) * bytes, from, qsizetype(width - shiftAcross) * bytes);
        std::memcpy(to, from + qsizetype(width - shiftAcross) * bytes, qsizetype(shiftAcross) * bytes);
    }
    // Back in the tile's own layout, so that rolling back to the start gives the tile's equal.
    if (rolled.format() != tile.format())
        rolled = rolled.convertToFormat(tile.format());
    rolled.setColorSpace(tile.colorSpace());
    rolled.setDotsPerMeterX(tile.dotsPerMeterX());
    rolled.setDotsPerMeterY(tile.dotsPerMeterY());
    return rolled;
}

} // namespace velloran
