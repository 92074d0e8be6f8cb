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
// What the transparency switch and the size fields do to a pattern's own tile, in place
// (attributes/images/ImageTransparentColor.h): the pixels within 3 of the colour in each sample
// become transparent (none without a colour); every pixel is laid over the colour (white, or full
// ink for CMYK, without one); the tile is cut or extended to the size, its last column and row
// repeated. A CMYK tile stays a CMYK tile; a tile the operation cannot take is left as it is
// (grey tiles are not resized).
void setTransparentTile(CLVMutablePattern &pattern, const std::optional<Color> &transparent);
void setOpaqueTile(CLVMutablePattern &pattern, const std::optional<Color> &background);
void setResizedTile(CLVMutablePattern &pattern, QSize size);
// A copy of the pattern whose tile is in the colour space of the code; the pattern itself when
// the tile cannot be converted.
[[nodiscard]] std::shared_ptr<const CLVPattern> patternMappedToColorSpace(const std::shared_ptr<const CLVPattern> &pattern,
                                                                          CLVSupportedColorSpace space);
// The tile encoded as the type names; none for a null image or a failed encoding.
[[nodiscard]] std::optional<QByteArray> tileImageFileData(const QImage &image, PatternImageFileType type);

} // namespace velloran
