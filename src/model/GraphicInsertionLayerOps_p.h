// The layer's forms of insertion and removal that the document's primitives build on, written
// over the layer's plain array operations. A graphic that contains a text area keeps it directly
// in front of itself (shape at i, its text at i + 1). Every form leaves the layer's graphics
// numbered by position; the removals clear the graphic's layer and index and keep its document.
// Private to the model library.
#pragma once

#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVGraphic;
class CLVLayer;

// Inserts at the index, at most the count; no contained-text handling.
void layerPreparedInsertGraphic(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic, Index index);
// Inserts the graphic's contained text at the index first, then the graphic at the same index,
// so that the text ends right in front of it; refreshes a visible graphic inspector.
void layerInsertGraphic(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic, Index index);
// As layerInsertGraphic; answers the graphic that is finally in the layer.
std::shared_ptr<CLVGraphic> layerInsertGraphicAllowSwap(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic,
                                                        Index index);
// Inserts at the front.
void layerAddGraphic(CLVLayer &layer, const std::shared_ptr<CLVGraphic> &graphic);
// Nothing for an index out of range; no contained-text handling.
std::shared_ptr<CLVGraphic> layerPreparedRemoveGraphicAtIndex(CLVLayer &layer, Index index);
// As the prepared form; a contained text that stands right in front of the graphic goes too.
std::shared_ptr<CLVGraphic> layerRemoveGraphicAtIndex(CLVLayer &layer, Index index);
// Removes the graphic at its recorded index; nothing when it has none.
void layerRemoveGraphic(CLVLayer &layer, CLVGraphic &graphic);
// The graphic's position in the layer's array by identity; kNotFound when it is not there.
[[nodiscard]] Index layerPositionOfGraphic(const CLVLayer &layer, const CLVGraphic *graphic);
// Sets every graphic's layer index to its position.
void layerRenumberGraphics(CLVLayer &layer);

} // namespace velloran
