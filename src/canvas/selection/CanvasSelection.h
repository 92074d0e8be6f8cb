// CanvasSelection: what one canvas has selected. Two lists of graphics (click order and document
// order) kept in step with each graphic's selected and matched flags, the selected nodes (knobs
// named by their graphic's tag), the graphic whose text is edited in place and the last cleared
// selection; repaints of what changes, undo registration and the
// "GraphicViewSelectionDidChange" announcement, its sender the canvas's GraphicViewHost.
//
// The undo rule: an inverse is registered only when the drawing's undo manager can already undo,
// so that a selection change never becomes a drawing's first undo step; once there is history,
// undoing an edit steps back through the selection changes around it. The two "with redo" node
// operations are each other's inverse and always register it. Every inverse is registered with
// the selection as its target (forget() removes them).
//
// The selection holds its graphics strongly, as the undo records do; the editing graphic and the
// last cleared selection are weak, because undo, the automation interface or a closing drawing
// may remove those graphics at any time.
//
// The canvas view owns one; tools and commands reach it through CanvasContext::selection(). It
// asks the canvas only what CanvasSelectionOwner gives, so that it stands without a view.
#pragma once

#include "model/graphic/CLVNode.h"
#include "model/hosts/GroupMemberRoles.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class GraphicViewHost;
struct CLVGraphicClass;

// What the selection asks of the canvas that owns it.
class CanvasSelectionOwner {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The drawing shown; none while the canvas shows nothing.
    [[nodiscard]] virtual CLVDocument *selectionDocument() const = 0;
    virtual void setNeedsDisplayInRect(const Rect &rect) = 0;
    // The graphic's drawn area, and that of the graphics connected to it.
    virtual void invalidateGraphic(CLVGraphic &graphic) = 0;

    // The graphics a selection of matches may add (groups whose members matched).
    [[nodiscard]] virtual const GraphicList &selectableGraphics() = 0;
    // The panels that show the selection follow it (unless the window holds them off).
    virtual void selectionFollowedByPanels() = 0;
    // Whether the window holds the announcement of single selections off for now.
    [[nodiscard]] virtual bool selectionAnnouncementHeldOff() const = 0;
    // The kind of the creation tool chosen in the window's tool palette, which Select All takes;
    // none while an action tool is chosen or without a palette.
    [[nodiscard]] virtual const CLVGraphicClass *chosenToolGraphicClass() const = 0;
    // The tool palette goes back to the arrow.
    virtual void clearToolChoice() = 0;
    // The canvas as the graphics know it: the sender of the announcement and the view that an
    // in-place edit ends in.
    [[nodiscard]] virtual GraphicViewHost &selectionGraphicView() = 0;

protected:
    ~CanvasSelectionOwner() = default;
};

class CanvasSelection final : public CanvasSelectionHost {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    explicit CanvasSelection(CanvasSelectionOwner &owner);
    ~CanvasSelection();
    CanvasSelection(const CanvasSelection &) = delete;
    CanvasSelection &operator=(const CanvasSelection &) = delete;

    // --- the graphics ---------------------------------------------------------------------------
    // In the order they were selected.
    [[nodiscard]] const GraphicList &selectedGraphics() const { return selection_; }
    // In document order.
    [[nodiscard]] const GraphicList &orderedSelectedGraphics() const { return orderedSelection_; }
    void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    // The graphic and its text partner (the text it contains, or the shape containing it).
    void deselectGraphic(CLVGraphic &graphic);
    // Deselects graphics that leave the drawing together, each with the partner deselectGraphic
    // would take along, and announces the selection once.
    void deselectLeavingGraphics(const GraphicList &graphics);
    // Those Select All may take.
    void selectGraphics(const GraphicList &graphics);
    // Each graphic selected as selectGraphic selects it, in one pass: one undo registration, one
    // repaint, and the selection announced unless the window holds it off.
    void selectEveryGraphic(const GraphicList &graphics);
    void deselectGraphics(const GraphicList &graphics);
    void selectMatchGraphics(const GraphicList &graphics);
    void deselectMatchGraphics(const GraphicList &graphics);
    void clearSelection() override;
    void addToOrderedSelectedGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    // The same, each naming its undo step.
    void selectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic);
    void deselectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic);
    void selectGraphicsAction(const GraphicList &graphics);
    void deselectGraphicsAction(const GraphicList &graphics);
    void clearSelectionAction();
    // Removes an empty plain text area (exactly that class) when it is deselected. A text made
    // to be typed into and left empty goes with its creation's step: nothing is left to undo.
    bool handleDeselectOfEmptyTextArea(const std::shared_ptr<CLVGraphic> &graphic);
    // The text a creation just made to be typed into, and the name of its step.
    void noteTextMadeForTyping(const std::shared_ptr<CLVGraphic> &graphic, const QString &stepName);
    // Everything Select All takes, or only the graphics of the tool's kind while a creation tool
    // is chosen (the tool then goes back to the arrow).
    void selectAll();
    void deselectAll();
    // The panels follow the selection.
    void updateFontPanelWithGraphics(const GraphicList &graphics);
    // The first graphic of the ordered selection when a click cleared it; none once it is gone.
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastClearedSelection() const { return lastClearedSelection_.lock(); }
    void setLastClearedSelection(const std::shared_ptr<CLVGraphic> &graphic) { lastClearedSelection_ = graphic; }

    // --- nodes ----------------------------------------------------------------------------------
    [[nodiscard]] const std::vector<CLVNode> &selectedNodes() const { return selectedNodes_; }
    [[nodiscard]] bool selectedNode(const CLVNode &node) const;
    bool selectedNodesForGraphicTag(std::vector<CLVNode> &nodes, std::uint32_t tag) const;
    // Drops the nodes whose graphic is gone or no longer selected; adds the selected graphics
    // that keep nodes to the list.
    void loadGraphicsWithSelectedNodes(GraphicList &graphics);
    void selectNode(const CLVNode &node);
    void deselectNode(const CLVNode &node);
    void deselectnodesForGraphicTag(std::uint32_t tag);
    void deselectAllNodes();
    void selectWithRedoNodes(const std::vector<CLVNode> &nodes);
    void deselectWithRedoNodes(const std::vector<CLVNode> &nodes);
    // Replaces the node list as it is, without undo (a node drag writes back what it tracked).
    void setSelectedNodesList(std::vector<CLVNode> nodes) { selectedNodes_ = std::move(nodes); }

    // --- in-place editing and lookup ------------------------------------------------------------
    [[nodiscard]] std::shared_ptr<CLVGraphic> editingGraphic() const { return editingGraphic_.lock(); }
    void setEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) { editingGraphic_ = graphic; }
    // Ends (or abandons) the in-place edit; an edited plain text left empty and unlinked leaves
    // the drawing.
    void endEditing();
    void killEditing();
    // The first graphic of the active layer whose drawn bounds hold the point.
    [[nodiscard]] std::shared_ptr<CLVGraphic> graphicUnderPoint(Point point) const;
    // The selected graphics first, then the active layer from the top down.
    [[nodiscard]] std::shared_ptr<CLVGraphic> orderedGraphicUnderPoint(Point point) const;

    // What gives back the graphics selected now, those still in the drawing, when a later
    // selection replaced them; none when nothing is selected. The canvas has it join each step
    // that changes the drawing (UndoManager::setEditStepCloser).
    [[nodiscard]] std::function<void()> selectionRestorer();

    // Everything dropped at once, without undo or repaint, and the selection's undo actions
    // removed: the canvas lets go of its drawing.
    void forget();

private:
    struct DocumentOrder;

    [[nodiscard]] CLVDocument *drawing() const;
    [[nodiscard]] bool undoRuleAllows() const;
    void registerSelectionUndo(std::function<void()> inverse);
    void nameSelectionUndo(const char *englishName);
    void postSelectionDidChange();
    void selectionTail();
    void finishEditing(bool abandon);
    void appendToSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order);
    // Selects the graphics not yet selected (those Select All takes, when asked) with one undo
    // registration and one repaint; announces nothing.
    void appendGraphicsToSelection(const GraphicList &graphics, bool selectAllOnly);
    void placeInOrderedSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order);
    // Out of both lists, its nodes dropped, neither selected nor matched.
    void dropFromSelection(CLVGraphic &graphic);
    // Drops each graphic and repaints what they covered (their drawn bounds as well on request).
    void dropGraphicsFromSelection(const GraphicList &graphics, bool withDrawnBounds);

    CanvasSelectionOwner &owner_;
    GraphicList selection_;
    GraphicList orderedSelection_;
    std::vector<CLVNode> selectedNodes_;
    std::weak_ptr<CLVGraphic> editingGraphic_;
    std::weak_ptr<CLVGraphic> lastClearedSelection_;
    // Whether the text is the one made for typing, with nothing done since its step.
    [[nodiscard]] bool madeUntouched(const CLVGraphic &text) const;
    void removeEmptyText(const std::shared_ptr<CLVGraphic> &text, bool untouched);
    std::weak_ptr<CLVGraphic> madeForTyping_;
    QString madeForTypingStep_;
};

} // namespace velloran
