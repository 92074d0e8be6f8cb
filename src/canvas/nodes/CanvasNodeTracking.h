// Dragging several selected nodes together. The node edit tool keeps a list of selected nodes
// (knobs of one or more graphics, named by graphic tag); a drag on one of them moves every one by
// the dragged node's displacement. Each graphic that owns a selected node is replaced by a copy
// before anything changes, so the whole edit, however many graphics it reshapes, undoes as one
// "Edit Nodes" step by putting the originals back; a click without a drag records that step too.
#pragma once

namespace velloran {

class CLVDocumentView;
struct CanvasEvent;

// Whether a drag event was processed.
bool trackNodesWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown);

} // namespace velloran
