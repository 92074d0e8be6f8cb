// Joins the image tiles of a layer back into one image: an import that cut a picture into
// tiles leaves one image graphic showing the whole picture.
#pragma once

namespace velloran {

class CLVLayer;
struct ImageTilingFunctions;

// Plain groups join their own tiles; the layer's own images are joined only when there are
// more than three. Tile groups that cannot be stitched stay as they are.
void layerImageTilingCheck(CLVLayer &layer, const ImageTilingFunctions &tiling);

} // namespace velloran
