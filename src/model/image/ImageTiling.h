// Image tiling: pictures that arrive cut into abutting tiles (SVG drawings, PDF pages turned into
// graphics) are found by their positions and stitched back into one picture.
//
// `imageTilingFunctionsOfImageKinds` is what every program gives its documents
// (DocumentServices::imageTiling, app/ProgramStart.cpp); the tiling checks of layers and groups
// call it.
#pragma once

#include "model/hosts/GroupMemberRoles.h"

#include <QImage>

#include <optional>

namespace velloran {

// Sorts the images (rows by increasing y, then by x, within 1.5 points) and takes out of them
// the next group of tiles that fill whole rows of equal tile counts edge to edge (within 0.1
// point), first row first, with the count per row; none when fewer than two images or no group
// is left. Lone tiles and tiles that leave a row short are taken out too and join no group.
[[nodiscard]] std::optional<ImageTilingFunctions::GraphicList> nextImageTileGroup(ImageTilingFunctions::GraphicList &images,
                                                                                  Index *tilesPerRow);

// One picture of the group's bitmaps laid row by row (from the bottom when the first tile is
// flipped vertically), 8-bit RGBA: grey pixels as three equal colour bytes, pixels without alpha
// opaque. A null image when the tiles cannot be stitched: fewer than two, a tile without a
// picture or of another colour model than the first, CMYK tiles, rows of unequal heights or
// widths, or a picture past the decoding caps (the tiles are then left as they are).
[[nodiscard]] QImage imageFromTileGroup(const ImageTilingFunctions::GraphicList &tileGroup, Index tilesPerRow);

[[nodiscard]] ImageTilingFunctions imageTilingFunctionsOfImageKinds();

} // namespace velloran
