// Dragging several selected nodes together. The node edit tool keeps a list of selected nodes
// (knobs of one or more graphics, named by graphic tag); a drag on one of them moves every one by
// the dragged node's displacement. Each graphic that owns a selected node is replaced by a copy
// before anything changes, so the whole edit, however many graphics it reshapes, undoes as one
// "Edit Nodes" step by putting the originals back; a click without a drag records that step too.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVDocumentView;
class CLVGraphic;
struct CanvasEvent;

// Whether a drag event was processed.
bool trackNodesWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown);

// Replaces every graphic owning a selected node by a copy that keeps its tag, so that the nodes
// (which find their graphic by tag) address the copies, and undo puts the originals back whole.
// Answers the copies that joined the drawing.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>>
replaceNodeGraphicsByCopies(CLVDocumentView &view, const std::vector<std::shared_ptr<CLVGraphic>> &owners);

} // namespace velloran
