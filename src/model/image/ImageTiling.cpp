#include "model/image/ImageTiling.h"

#include "model/graphic/GraphicKind.h"
#include "model/image/CLVImage.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velloran {

namespace {

using GraphicList = ImageTilingFunctions::GraphicList;

// Tiles within this of each other in y share a row, and in x a place in it.
constexpr double kTileOrderMargin = 1.5;
// Edges and corners of adjoining tiles meet within this.
constexpr double kTileEdgeTolerance = 0.1;

Rect tileBounds(const std::shared_ptr<CLVGraphic> &tile)
{
    return tile ? tile->hiddenBounds() : Rect{};
}

bool tileComesFirst(const Rect &a, const Rect &b)
{
    const double dy = b.origin.y - a.origin.y;
    if (std::abs(dy) > kTileOrderMargin)
        return dy > 0;
    const double dx = b.origin.x - a.origin.x;
    return std::abs(dx) > kTileOrderMargin && dx > 0;
}

bool near(double a, double b)
{
    return std::abs(a - b) < kTileEdgeTolerance;
}

// Whether b starts where a ends, on a's row and as tall.
bool adjoinsOnTheRight(const Rect &a, const Rect &b)
{
    return near(a.origin.x + a.size.width, b.origin.x) && near(a.origin.y, b.origin.y)
        && near(a.origin.y + a.size.height, b.origin.y + b.size.height);
}

// The run of adjoining tiles from `at`, taken out of the list; none, the list unchanged, when
// fewer than two tiles start there or the next does not adjoin.
std::optional<GraphicList> takeTileRowAtIndex(GraphicList &tiles, std::size_t at)
{
    if (at + 1 >= tiles.size() || !adjoinsOnTheRight(tileBounds(tiles[at]), tileBounds(tiles[at + 1])))
        return std::nullopt;
    GraphicList row{tiles[at], tiles[at + 1]};
    tiles.erase(tiles.begin() + std::ptrdiff_t(at), tiles.begin() + std::ptrdiff_t(at) + 2);
    while (at < tiles.size() && adjoinsOnTheRight(tileBounds(row.back()), tileBounds(tiles[at]))) {
        row.push_back(tiles[at]);
        tiles.erase(tiles.begin() + std::ptrdiff_t(at));
    }
    return row;
}

// The row under `previous`, of its length, starting at its first tile's bottom-left corner.
std::optional<GraphicList> takeNextTileRow(GraphicList &tiles, const GraphicList &previous)
{
    const Rect first = tileBounds(previous.front());
    const Point corner{first.origin.x, first.origin.y + first.size.height};
    const auto start = std::find_if(tiles.begin(), tiles.end(), [&corner](const auto &tile) {
        const Rect bounds = tileBounds(tile);
        return near(bounds.origin.x, corner.x) && near(bounds.origin.y, corner.y);
    });
    if (start == tiles.end())
        return std::nullopt;
    const auto at = std::size_t(start - tiles.begin());
    std::optional<GraphicList> row = takeTileRowAtIndex(tiles, at);
    if (!row) {
        row = GraphicList{tiles[at]};
        tiles.erase(tiles.begin() + std::ptrdiff_t(at));
    }
    if (row->size() < previous.size())
        return std::nullopt;
    row->resize(previous.size());
    return row;
}

// The tile's working bitmap; none without a picture.
std::optional<BitmapImageRep> tileBitmap(const std::shared_ptr<CLVGraphic> &tile)
{
    const auto *image = graphicOfKind<CLVImage>(tile.get());
    if (!image || image->image().isNull())
        return std::nullopt;
    std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image->imageValue());
    if (!bitmap || bitmap->isNull())
        return std::nullopt;
    return bitmap;
}

// Row y of the tile as 8-bit RGBA, into `out` (4 x width bytes): grey as (grey, grey, grey,
// alpha), RGB with its alpha, or 255 without; 8-bit samples are read pixel by pixel, their
// pixels bytes-per-row / width bytes apart, deeper ones through their drawn form.
void copyTileRow(const BitmapImageRep &tile, const QImage &deepRows, int y, std::uint8_t *out)
{
    const int width = tile.pixelsWide();
    if (tile.bitsPerSample() != 8) {
        std::memcpy(out, deepRows.constScanLine(y), std::size_t(width) * 4);
        return;
    }
    const std::uint8_t *row = tile.row(y);
    const qsizetype stride = tile.bytesPerRow() / width;
    const BitmapLayout layout = tile.layout();
    for (int x = 0; x < width; ++x, row += stride, out += 4) {
        switch (layout) {
        case BitmapLayout::Gray8:
        case BitmapLayout::GrayAlpha16:
            out[0] = out[1] = out[2] = row[0];
            out[3] = layout == BitmapLayout::GrayAlpha16 ? row[1] : 255;
            break;
        case BitmapLayout::RGBA32:
            std::memcpy(out, row, 4);
            break;
        default:
            std::memcpy(out, row, 3);
            out[3] = 255;
            break;
        }
    }
}

} // namespace

std::optional<GraphicList> nextImageTileGroup(GraphicList &images, Index *tilesPerRow)
{
    if (images.size() < 2)
        return std::nullopt;
    std::stable_sort(images.begin(), images.end(),
                     [](const auto &a, const auto &b) { return tileComesFirst(tileBounds(a), tileBounds(b)); });
    while (!images.empty()) {
        GraphicList group;
        if (std::optional<GraphicList> firstRow = takeTileRowAtIndex(images, 0))
            group = std::move(*firstRow);
        else
            group.push_back(images.front());
        const std::size_t perRow = group.size();
        GraphicList lastRow = group;
        while (std::optional<GraphicList> row = takeNextTileRow(images, lastRow)) {
            group.insert(group.end(), row->begin(), row->end());
            lastRow = std::move(*row);
        }
        if (group.size() >= 2) {
            if (tilesPerRow)
                *tilesPerRow = Index(perRow);
            return group;
        }
        // A lone tile: it stayed at the front of the list.
        images.erase(images.begin());
        if (tilesPerRow)
            *tilesPerRow = 0;
    }
    return std::nullopt;
}

QImage imageFromTileGroup(const GraphicList &tileGroup, Index tilesPerRow)
{
    if (tileGroup.size() < 2 || tilesPerRow <= 0 || tileGroup.size() % std::size_t(tilesPerRow) != 0)
        return {};
    const auto perRow = std::size_t(tilesPerRow);
    // Every tile of the first's colour model, grey or RGB.
    std::vector<BitmapImageRep> bitmaps;
    bitmaps.reserve(tileGroup.size());
    for (const std::shared_ptr<CLVGraphic> &tile : tileGroup) {
        std::optional<BitmapImageRep> bitmap = tileBitmap(tile);
        if (!bitmap || (!bitmaps.empty() && bitmap->colorModel() != bitmaps.front().colorModel()))
            return {};
        bitmaps.push_back(*std::move(bitmap));
    }
    if (bitmaps.front().colorModel() == BitmapColorModel::CMYK)
        return {};
    // Every row as tall as its first tile and as wide as the first row.
    qint64 width = 0;
    for (std::size_t i = 0; i < perRow; ++i)
        width += bitmaps[i].pixelsWide();
    qint64 height = 0;
    for (std::size_t row = 0; row < bitmaps.size(); row += perRow) {
        qint64 rowWidth = 0;
        for (std::size_t i = row; i < row + perRow; ++i) {
            if (bitmaps[i].pixelsHigh() != bitmaps[row].pixelsHigh())
                return {};
            rowWidth += bitmaps[i].pixelsWide();
        }
        if (rowWidth != width)
            return {};
        height += bitmaps[row].pixelsHigh();
    }
    // The joined picture is held to the caps any one decoded picture is: past them the tiles
    // stay as they are.
    if (width <= 0 || height <= 0 || width * height > kArchivedImageMaxPixels
        || width * height * 4 > qint64(kImageAllocationLimitMegabytes) * 1024 * 1024)
        return {};
    QImage stitched(int(width), int(height), QImage::Format_RGBA8888);
    if (stitched.isNull())
        return {};
    stitched.fill(Qt::transparent);

    const auto *first = graphicOfKind<CLVImage>(tileGroup.front().get());
    const bool flipped = first && first->combinedTransforms().m22 < 0;
    qint64 bandTop = flipped ? height : 0;
    for (std::size_t row = 0; row < bitmaps.size(); row += perRow) {
        const int bandHeight = bitmaps[row].pixelsHigh();
        if (flipped)
            bandTop -= bandHeight;
        int left = 0;
        for (std::size_t i = row; i < row + perRow; ++i) {
            const BitmapImageRep &tile = bitmaps[i];
            const QImage deepRows =
                tile.bitsPerSample() == 8 ? QImage() : tile.toQImage().convertToFormat(QImage::Format_RGBA8888);
            if (tile.bitsPerSample() != 8 && deepRows.isNull())
                return {};
            for (int y = 0; y < tile.pixelsHigh(); ++y)
                copyTileRow(tile, deepRows, y, stitched.scanLine(int(bandTop) + y) + std::size_t(left) * 4);
            left += tile.pixelsWide();
        }
        if (!flipped)
            bandTop += bandHeight;
    }
    return stitched;
}

ImageTilingFunctions imageTilingFunctionsOfImageKinds()
{
    return {&nextImageTileGroup, &imageFromTileGroup};
}

} // namespace velloran
