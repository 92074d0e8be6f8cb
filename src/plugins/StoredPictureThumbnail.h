// The thumbnail of a drawing's stored preview picture, drawn as the desktop's thumbnail asks: the
// picture fitted at 0.95 of the square and centred in it, on a transparent ground. Bitmaps (TIFF,
// JPEG, PNG) must be at least 2 x 2 pixels; a PDF's first page must be more than 1 point each
// way and fit at a scale above 0.05, and is drawn through the PDF page worker as placed pages
// are. Any other picture, or one that fails these, gives no thumbnail: the caller then draws the
// drawing itself.
#pragma once

#include <QImage>

#include <optional>

class QPainter;

namespace velloran {

class CLVQLDrawingRep;

// The picture drawn into a size x size square of the painter's space at its origin; false (and
// nothing drawn) when the rules above refuse it.
[[nodiscard]] bool drawStoredPictureThumbnail(const CLVQLDrawingRep &rep, QPainter &painter, int size);
// The same as a size x size transparent picture; none when refused.
[[nodiscard]] std::optional<QImage> storedPictureThumbnail(const CLVQLDrawingRep &rep, int size);

} // namespace velloran
