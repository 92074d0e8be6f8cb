// The node replacement that node edits on the canvas share: the node drag (CanvasNodeDragSession)
// and the arrow keys' nudge of selected nodes.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

// Replaces every graphic owning a selected node by a copy that keeps its tag, so that the nodes
// (which find their graphic by tag) address the copies, and undo puts the originals back whole.
// Answers the copies that joined the drawing.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>>
replaceNodeGraphicsByCopies(CanvasContext &context, const std::vector<std::shared_ptr<CLVGraphic>> &owners);

} // namespace velloran
