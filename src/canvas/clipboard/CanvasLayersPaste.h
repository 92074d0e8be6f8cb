// Whole layers copied from a layers drawer, pasted or dropped into a drawing. The data is read
// within the budget of pasted data of its size and refused above 512 MiB before it is parsed; a
// refusal is said on the window and changes nothing. Each layer that was read goes in at the
// index with graphics of fresh tags, its connectors snapped to their ends; the layers keep their
// copied order from the index on, the first becomes active, the others On, and the drawing shows
// the other layers. One undoable step, "Paste Layer" or "Paste Layers".
#pragma once

#include "platform/Types.h"

class QMimeData;

namespace velloran {

class CLVDocument;
class CLVDocumentView;

// Whether any layer went in; nothing for data without the layer kind or with no layers.
bool pasteLayersFromPasteboard(CLVDocument &document, const QMimeData &data, Index index);
// The canvas's paste and drop of layers: at the row of the first layer selected in the window's
// layers table (above it), else after the last layer.
bool pasteLayersOnCanvas(CLVDocumentView &view, const QMimeData &data);

} // namespace velloran
