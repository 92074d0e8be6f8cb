// What the pattern palette does to a tile image: making pixels of one colour transparent or
// every pixel opaque over a colour, resizing, changing the colour space, and the file data of a
// tile in a chosen image type. Each answers a new image; the tile it was given is not touched.
#pragma once

#include "attributes/CLVPattern.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <memory>
#include <optional>

namespace velloran {

// Whether any pixel is less than fully opaque; false for an image without alpha.
[[nodiscard]] bool tileHasTranslucentPixel(const QImage &image);
// The pixels of exactly the colour (alpha ignored) become fully transparent.
[[nodiscard]] QImage transparentTileImage(const QImage &image, const QColor &transparent);
// Every pixel over the colour, without alpha.
[[nodiscard]] QImage opaqueTileImage(const QImage &image, const QColor &background);
// Scaled to the size pixel by pixel (no smoothing, which would invent colours a pixel pattern
// never had); a null image stays null.
[[nodiscard]] QImage resizedTileImage(const QImage &image, QSize size);
// The same three on a pattern's own tile, in place: a CMYK tile stays a CMYK tile (its drawn
// colours decide which pixels are of the transparent colour), any other goes through the image.
void setTransparentTile(CLVMutablePattern &pattern, const QColor &transparent);
void setOpaqueTile(CLVMutablePattern &pattern, const QColor &background);
void setResizedTile(CLVMutablePattern &pattern, QSize size);
// A copy of the pattern whose tile is in the colour space of the code; the pattern itself when
// the tile cannot be converted.
[[nodiscard]] std::shared_ptr<const CLVPattern> patternMappedToColorSpace(const std::shared_ptr<const CLVPattern> &pattern,
                                                                          CLVSupportedColorSpace space);
// The tile encoded as the type names; none for a null image or a failed encoding.
[[nodiscard]] std::optional<QByteArray> tileImageFileData(const QImage &image, PatternImageFileType type);

} // namespace velloran
