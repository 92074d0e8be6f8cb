// Tiling patterns whose cell stands turned or sheared on the page (their matrix, with the page's
// transformation, is not a scale along the page's axes): the cell is drawn into a tile of its own
// axes, about two pixels a point as it shows on the page, and a fill painted with it is a picture
// of the tile repeated along the images of those axes (the lattice) over what the fill shows.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QImage>

#include <array>
#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVImage;

// The tile of a cell is drawn at most this many pixels a side.
inline constexpr double kPdfLatticeTileMaximumSide = 2048;
// Pictures of a lattice are drawn this many pixels a point.
inline constexpr double kPdfLatticePixelsPerPoint = 2;

struct PdfPatternLattice {
    AffineTransform cellToTile;  // the cell's space to the tile's pixels (y down)
    AffineTransform tileToPage;  // the tile's pixels to the page
    Size tileSize;               // in pixels
};

// The lattice of a cell of the bounding box and steps through `cellToPage` (the pattern's matrix
// and the page's transformation); none when the steps or the matrix span no area, or the tile
// would be under a pixel a side.
[[nodiscard]] std::optional<PdfPatternLattice> pdfPatternLattice(const AffineTransform &cellToPage,
                                                                 const std::array<double, 4> &bbox, double xStep,
                                                                 double yStep);

// The tile repeated through the lattice over `area` of the page, as an image graphic placed
// there; none for an empty area or tile, or a picture that cannot be made.
[[nodiscard]] std::shared_ptr<CLVImage> pdfPatternLatticeImageGraphic(const QImage &tile, const AffineTransform &tileToPage,
                                                                      const Rect &area, CLVDocument *document);

} // namespace velloran
