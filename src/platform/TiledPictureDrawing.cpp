#include "platform/TiledPictureDrawing.h"

#include "platform/BandedImage.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <new>

namespace velloran {

std::vector<QRect> pictureTiles(QSize size, int side)
{
    std::vector<QRect> tiles;
    if (size.isEmpty() || side < 1)
        return tiles;
    for (int top = 0; top < size.height(); top += std::min(side, size.height() - top))
        for (int left = 0; left < size.width(); left += std::min(side, size.width() - left))
            tiles.emplace_back(left, top, std::min(side, size.width() - left), std::min(side, size.height() - top));
    return tiles;
}

QImage pictureTileImage(QImage &picture, const QRect &tile)
{
    if (picture.isNull() || tile.isEmpty() || !picture.rect().contains(tile))
        return {};
    uchar *pixels = picture.bits();  // detaches: the tile paints the picture's own pixels
    if (pixels == nullptr)
        return {};
    const qsizetype bytesPerPixel = picture.depth() / 8;
    if (bytesPerPixel < 1)
        return {};
    uchar *corner = pixels + qsizetype(tile.top()) * picture.bytesPerLine() + qsizetype(tile.left()) * bytesPerPixel;
    return QImage(corner, tile.width(), tile.height(), picture.bytesPerLine(), picture.format());
}

namespace {

// One tile's drawing. Memory that runs out while the graphics draw refuses the picture rather
// than ending the program; a banded tile then forgets what it recorded before its painter ends,
// so that the end does not draw it again.
bool drawTile(QImage &tileImage, BandedImage *banded, double scale, QPoint origin,
              const std::function<bool(GraphicsContext &)> &draw)
{
    GraphicsContext context(tileImage, scale, origin);
    if (!context.isDrawing())
        return false;
    bool drawn = false;
    {
        const GraphicsContextScope scope(context);
        try {
            drawn = draw(context);
        } catch (const std::bad_alloc &) {
            if (banded)
                banded->dropRecorded();
            return false;
        }
    }
    return context.finish() && drawn && !(banded && banded->drawingFailed());
}

} // namespace

bool drawPictureInTiles(QImage &picture, double scale, TileRasteriser rasteriser,
                        const std::function<bool(GraphicsContext &)> &draw, int side)
{
    const std::vector<QRect> tiles = pictureTiles(picture.size(), side);
    if (tiles.empty())
        return false;
    for (const QRect &tile : tiles) {
        QImage tileImage = pictureTileImage(picture, tile);
        if (tileImage.isNull())
            return false;
        if (rasteriser == TileRasteriser::Painter) {
            if (!drawTile(tileImage, nullptr, scale, tile.topLeft(), draw))
                return false;
            continue;
        }
        // The banded image paints the tile's pixels in place: it holds the only reference to them.
        BandedImage banded(std::move(tileImage));
        if (banded.isNull() || !drawTile(banded, &banded, scale, tile.topLeft(), draw))
            return false;
    }
    return true;
}

} // namespace velloran
