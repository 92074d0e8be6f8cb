// The selected nodes: knobs of graphics, named by the graphic's tag. The two "with redo"
// operations are each other's inverse and always register it; the others follow the
// selection's undo rule.

#include "canvas/CLVDocumentView.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/KnobEditingRole.h"

#include <algorithm>

namespace velloran {

namespace {

// What to repaint when a node of the graphic is selected or deselected.
Rect nodeRepaintRect(CLVGraphic &graphic, const CLVNode &node)
{
    if (auto *editing = graphic.role<KnobEditingRole>())
        return editing->selectedBoundsRectForNode(node);
    return graphic.nodeKnobRepaintRect(node);
}

} // namespace

bool CLVDocumentView::selectedNode(const CLVNode &node) const
{
    return std::find(selectedNodes_.begin(), selectedNodes_.end(), node) != selectedNodes_.end();
}

// Matches are appended to the caller's vector, which is not cleared first; the result tells
// whether this call added any.
bool CLVDocumentView::selectedNodesForGraphicTag(std::vector<CLVNode> &nodes, std::uint32_t tag) const
{
    bool any = false;
    for (const CLVNode &node : selectedNodes_) {
        if (node.graphicTagNode() == tag) {
            nodes.push_back(node);
            any = true;
        }
    }
    return any;
}

// Does two jobs in one pass: drops nodes whose graphic is gone or no longer selected, and collects
// the graphics of the nodes that remain. Without a document the tags cannot be resolved and both
// lists stay as they are.
void CLVDocumentView::loadGraphicsWithSelectedNodes(GraphicList &graphics)
{
    if (!document_)
        return;
    std::erase_if(selectedNodes_, [&](const CLVNode &node) {
        CLVGraphic *owner = document_->graphicWithTag(node.graphicTagNode());
        const auto selected = std::find_if(selection_.begin(), selection_.end(),
                                           [owner](const std::shared_ptr<CLVGraphic> &g) { return g.get() == owner; });
        if (!owner || selected == selection_.end())
            return true;
        // A graphic with three selected nodes is added once, and one already in the caller's list
        // is not added again.
        if (std::find(graphics.begin(), graphics.end(), *selected) == graphics.end())
            graphics.push_back(*selected);
        return false;
    });
}

void CLVDocumentView::selectNode(const CLVNode &node)
{
    // The node is captured by value, and the undo removes just this node, leaving others selected
    // since then alone.
    registerSelectionUndo([this, node] { deselectWithRedoNodes({node}); });
    selectedNodes_.push_back(node);
    nameSelectionUndo("Select Node");
}

void CLVDocumentView::deselectNode(const CLVNode &node)
{
    if (selectedNodes_.empty())
        return;
    registerSelectionUndo([this, node] { selectWithRedoNodes({node}); });
    const auto found = std::find(selectedNodes_.begin(), selectedNodes_.end(), node);
    if (found != selectedNodes_.end())
        selectedNodes_.erase(found);
    nameSelectionUndo("Deselect Node");
}

void CLVDocumentView::deselectnodesForGraphicTag(std::uint32_t tag)
{
    if (selectedNodes_.empty())
        return;
    std::vector<CLVNode> removed;
    std::erase_if(selectedNodes_, [&](const CLVNode &node) {
        if (node.graphicTagNode() != tag)
            return false;
        removed.push_back(node);
        return true;
    });
    // Registered after the removal because the list to restore is known only then; when no node
    // carries the tag, no undo is left behind.
    if (!removed.empty())
        registerSelectionUndo([this, removed] { selectWithRedoNodes(removed); });
}

void CLVDocumentView::deselectAllNodes()
{
    if (selectedNodes_.empty())
        return;
    // The copy serves both the undo, which needs the nodes after the list is cleared, and the
    // repaint loop below.
    const std::vector<CLVNode> previous = selectedNodes_;
    registerSelectionUndo([this, previous] { selectWithRedoNodes(previous); });
    for (const CLVNode &node : previous) {
        // A tag may no longer lead to a graphic; its node is still deselected, only without a
        // repaint.
        if (CLVGraphic *owner = document_ ? document_->graphicWithTag(node.graphicTagNode()) : nullptr)
            setNeedsDisplayInRect(owner->selectedBounds());
    }
    selectedNodes_.clear();
    nameSelectionUndo("Deselect Node");
}

void CLVDocumentView::selectWithRedoNodes(const std::vector<CLVNode> &nodes)
{
    // Registering the opposite operation with the same nodes makes undo and redo alternate between
    // the two methods. The list still changes when there is no document, but nothing is
    // registered.
    if (document_)
        document_->undoManager().registerUndo(
            this, [this, nodes] { deselectWithRedoNodes(nodes); }, UndoManager::Scope::View);
    for (const CLVNode &node : nodes) {
        // Nodes go to the end of the list, so an undone deselection restores which nodes are
        // selected but not necessarily their former order.
        selectedNodes_.push_back(node);
        if (CLVGraphic *owner = document_ ? document_->graphicWithTag(node.graphicTagNode()) : nullptr)
            setNeedsDisplayInRect(nodeRepaintRect(*owner, node));
    }
}

void CLVDocumentView::deselectWithRedoNodes(const std::vector<CLVNode> &nodes)
{
    if (document_)
        document_->undoManager().registerUndo(
            this, [this, nodes] { selectWithRedoNodes(nodes); }, UndoManager::Scope::View);
    for (const CLVNode &node : nodes) {
        // One entry is erased for each node passed in, so a node listed twice and passed once
        // stays selected. A node not found is skipped, though its graphic is still repainted.
        const auto found = std::find(selectedNodes_.begin(), selectedNodes_.end(), node);
        if (found != selectedNodes_.end())
            selectedNodes_.erase(found);
        if (CLVGraphic *owner = document_ ? document_->graphicWithTag(node.graphicTagNode()) : nullptr)
            setNeedsDisplayInRect(nodeRepaintRect(*owner, node));
    }
}

} // namespace velloran
