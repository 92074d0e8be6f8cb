// Layers copied from a drawing's layers drawer, pasted or dropped into a drawing: each becomes a
// new layer (renamed until its name is distinct) at the top of the stack, in the copied order,
// as one undoable step "Paste Layers".
#pragma once

class QMimeData;

namespace velloran {

class CLVDocument;

// Whether any layer went in; nothing for data that holds no readable layers.
bool pasteLayersFromMimeData(CLVDocument &document, const QMimeData &data);

} // namespace velloran
