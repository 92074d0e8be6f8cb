// Drawing a picture longer a side than one of Qt's raster painters draws well, in tiles.
//
// A painter on an image keeps its work in coordinates of the image: its spans, and the floats of
// its gradients and image transforms, which lose their precision far from the image's corner. So
// a picture of more than 32,768 pixels a side (a PDF of a hundred pages converted to PNG, a tall
// drawing) is one buffer of pixels drawn a tile at a time: each tile is a QImage over its rows
// and columns of that buffer, sharing its pixels and its bytes a line, painted through a context
// of its own whose pixel origin is the tile's corner, so that every coordinate its painter sees
// stays within the tile. Every tile draws the same drawing moved by whole pixels, which Qt's
// rasteriser of paths (fills, strokes wider than a pixel, clips, layers, shadows) turns into the
// same coverage: the tiles join without seams. Where Qt cuts a drawing at its device's edges
// first (lines and strokes of a pixel or less, dashes, glyphs, scaled pictures), a shape that
// crosses a tile's edge can differ there by a level or, for a dash or a glyph's pixel, more.
// A picture within one tile is drawn by one painter, as it always was.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace velloran {

class GraphicsContext;

// The side of a tile, in pixels: the longest side one painter has drawn in this program
// (GraphicsContext::kLargestImageSide), within the 16-bit coordinates of the painter's spans.
inline constexpr int kPictureTileSide = 32768;

// The tiles of a picture of this size, rows of tiles from the top and each row from the left,
// at most `side` pixels a side; one tile when the picture fits in one. None for an empty size
// or a side below one.
[[nodiscard]] std::vector<QRect> pictureTiles(QSize size, int side = kPictureTileSide);

// The image that paints the tile's pixels of the picture: it shares them (the picture is
// detached first, so it must not be shared while the tile paints) and must not outlive the
// picture's pixels. A null image for a tile that is not within the picture.
[[nodiscard]] QImage pictureTileImage(QImage &picture, const QRect &tile);

// How a tile is rasterised: by its painter, or recorded and rasterised in bands on several
// threads (BandedImage.h).
enum class TileRasteriser { Painter, Banded };

// Draws into each tile of the picture through a context of `scale` pixels a point whose default
// user space is the whole picture's (GraphicsContext's pixel origin); draw() draws the same
// drawing on every call, with the context current. Whether every tile was drawn: false when the
// picture is null or not a format QPainter paints on, when draw() answers false, or when memory
// ran out while a tile drew (what was drawn stays in the picture; it is to be refused).
[[nodiscard]] bool drawPictureInTiles(QImage &picture, double scale, TileRasteriser rasteriser,
                                      const std::function<bool(GraphicsContext &)> &draw,
                                      int side = kPictureTileSide);

} // namespace velloran
