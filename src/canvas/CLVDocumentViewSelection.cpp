// The selection of graphics: two lists (click order and document order) kept in step with each
// graphic's selected and matched flags, redraws of what changed, undo registration and the
// "GraphicViewSelectionDidChange" announcement.
//
// The undo rule: an inverse is registered only when the document's undo manager can already
// undo, so that a selection change never becomes a document's first undo step; once there is
// history, undoing an edit steps back through the selection changes around it.

#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CanvasToolPalette.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velloran {

namespace {

constexpr char kCanvasTextAreaClassName[] = "CLVTextArea";

void removeGraphicFromList(CLVDocumentView::GraphicList &list, const CLVGraphic &graphic)
{
    std::erase_if(list, [&graphic](const std::shared_ptr<CLVGraphic> &member) { return member.get() == &graphic; });
}

std::shared_ptr<CLVGraphic> containingGraphicOf(const CLVGraphic &graphic)
{
    if (!graphic.isKindOfClassNamed(kCanvasTextAreaClassName))
        return nullptr;
    const auto *containment = graphic.role<TextContainmentRole>();
    return containment ? containment->containingGraphic() : nullptr;
}

void growDirtyRect(std::optional<Rect> &dirty, const Rect &rect)
{
    dirty = dirty ? rectUnion(*dirty, rect) : rect;
}

} // namespace

// Selecting many graphics at once (Select All, undoing a delete) places each in the ordered
// selection. Looking each up in a fresh copy of the drawing's list made that quadratic; one index
// per batch, and a binary search while the ordered selection is known to follow it, keep it linear.
struct CLVDocumentView::DocumentOrder {
    explicit DocumentOrder(const CLVDocument *document)
    {
        if (!document)
            return;
        const GraphicList checkList = document->graphicsForSelectionCheckIncludeGuides(true);
        position.reserve(checkList.size());
        for (std::size_t index = 0; index < checkList.size(); ++index)
            position.emplace(checkList[index].get(), index);
        available = true;
    }

    [[nodiscard]] std::optional<std::size_t> of(const CLVGraphic *graphic) const
    {
        const auto found = position.find(graphic);
        return found == position.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

    // Whether every graphic of the list stands in the drawing, strictly in its order.
    [[nodiscard]] bool follows(const GraphicList &list) const
    {
        std::optional<std::size_t> previous;
        for (const std::shared_ptr<CLVGraphic> &graphic : list) {
            const std::optional<std::size_t> index = of(graphic.get());
            if (!index || (previous && *index <= *previous))
                return false;
            previous = index;
        }
        return true;
    }

    std::unordered_map<const CLVGraphic *, std::size_t> position;
    bool available = false;
    // Known for the ordered selection of the batch's view; unknown until first asked.
    std::optional<bool> sorted;
};

// --- shared steps ---------------------------------------------------------------------------------

bool CLVDocumentView::undoRuleAllows() const
{
    return document_ && document_->undoManager().canUndo();
}

void CLVDocumentView::registerSelectionUndo(std::function<void()> inverse)
{
    if (undoRuleAllows())
        document_->undoManager().registerUndo(this, std::move(inverse), UndoManager::Scope::View);
}

void CLVDocumentView::nameSelectionUndo(const char *englishName)
{
    if (undoRuleAllows())
        document_->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(englishName)));
}

void CLVDocumentView::postSelectionDidChange()
{
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), static_cast<GraphicViewHost *>(this));
}

void CLVDocumentView::selectionTail()
{
    updateFontPanelWithGraphics(selection_);
    postSelectionDidChange();
}

void CLVDocumentView::appendToSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order)
{
    selection_.push_back(graphic);
    graphic->setSelected(true);
    placeInOrderedSelection(graphic, order);
}

void CLVDocumentView::dropFromSelection(CLVGraphic &graphic)
{
    removeGraphicFromList(selection_, graphic);
    removeGraphicFromList(orderedSelection_, graphic);
    if (!selectedNodes_.empty())
        deselectnodesForGraphicTag(graphic.graphicTag());
    graphic.setSelected(false);
    graphic.setMatched(false);
}

void CLVDocumentView::dropGraphicsFromSelection(const GraphicList &graphics, bool withDrawnBounds)
{
    std::optional<Rect> dirty;
    const CLVGraphic *reference = selection_.size() >= 2 ? selection_.front().get() : nullptr;
    // The lists are filtered once for the whole set: dropping each alone walks them every time.
    std::unordered_set<const CLVGraphic *> dropped;
    dropped.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !dropped.insert(graphic.get()).second)
            continue;
        growDirtyRect(dirty, graphic->selectedBounds());
        if (graphic.get() == reference)
            growDirtyRect(dirty, graphic->centerMarkBounds());
        if (!selectedNodes_.empty())
            deselectnodesForGraphicTag(graphic->graphicTag());
        graphic->setSelected(false);
        graphic->setMatched(false);
        if (withDrawnBounds)
            growDirtyRect(dirty, graphic->visibleBounds());
    }
    const auto isDropped = [&dropped](const std::shared_ptr<CLVGraphic> &member) { return dropped.contains(member.get()); };
    std::erase_if(selection_, isDropped);
    std::erase_if(orderedSelection_, isDropped);
    if (dirty)
        setNeedsDisplayInRect(*dirty);
    selectionTail();
}

void CLVDocumentView::updateFontPanelWithGraphics(const GraphicList &)
{
    // The font and typography panels join with the text subsystem; the details drawer follows
    // the selection now.
    if (!controller_ || controller_->attributesHoldOffSync())
        return;
    controller_->syncGDetailsDrawer();
}

// --- single graphics ------------------------------------------------------------------------------

void CLVDocumentView::selectGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || graphic->selected())
        return;
    registerSelectionUndo([this, graphic] { deselectGraphic(*graphic); });
    invalidateGraphic(*graphic);
    DocumentOrder order(document_);
    appendToSelection(graphic, order);
    updateFontPanelWithGraphics(selection_);
    // Again, now with the handles.
    invalidateGraphic(*graphic);
    if (!controller_ || !controller_->anyHoldOffSync())
        postSelectionDidChange();
}

void CLVDocumentView::deselectGraphic(CLVGraphic &graphic)
{
    const std::shared_ptr<CLVGraphic> keep = graphic.shared_from_this();
    std::shared_ptr<CLVGraphic> partner = graphic.textContained();
    if (!partner)
        partner = containingGraphicOf(graphic);
    registerSelectionUndo([this, keep] { selectGraphic(keep); });
    invalidateGraphic(graphic);
    if (selection_.size() >= 2 && selection_.front().get() == &graphic)
        setNeedsDisplayInRect(graphic.centerMarkBounds());
    dropFromSelection(graphic);
    updateFontPanelWithGraphics(selection_);
    invalidateGraphic(graphic);

    if (partner && partner->selected()) {
        // The partner's own inverse is registered once the document has changes to undo.
        if (undoRuleAllows())
            document_->undoManager().registerUndo(
                this, [this, partner] { selectGraphic(partner); }, UndoManager::Scope::View);
        invalidateGraphic(*partner);
        dropFromSelection(*partner);
        updateFontPanelWithGraphics(selection_);
        invalidateGraphic(*partner);
    }
    postSelectionDidChange();
}

void CLVDocumentView::deselectLeavingGraphics(const GraphicList &graphics)
{
    GraphicList dropped;
    dropped.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->selected())
            continue;
        dropped.push_back(graphic);
        std::shared_ptr<CLVGraphic> partner = graphic->textContained();
        if (!partner)
            partner = containingGraphicOf(*graphic);
        if (partner && partner->selected())
            dropped.push_back(partner);
    }
    if (dropped.empty())
        return;
    // Undo selects them all again in one pass, as they come back together.
    registerSelectionUndo([this, dropped] { selectEveryGraphic(dropped); });
    dropGraphicsFromSelection(dropped, true);
}

void CLVDocumentView::addToOrderedSelectedGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    DocumentOrder order(document_);
    placeInOrderedSelection(graphic, order);
}

void CLVDocumentView::placeInOrderedSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order)
{
    if (orderedSelection_.empty()) {
        orderedSelection_.push_back(graphic);
        order.sorted.reset();
        return;
    }
    if (!order.available)
        return;
    // A graphic outside the list gets no place: a walk alone would still append one once it had
    // passed every selected graphic, leaving it out of document order.
    const std::optional<std::size_t> place = order.of(graphic.get());
    if (!place)
        return;
    if (*place == 0) {
        orderedSelection_.insert(orderedSelection_.begin(), graphic);
        return;
    }
    if (!order.sorted)
        order.sorted = order.follows(orderedSelection_);
    if (*order.sorted) {
        // In step with the drawing, the graphic goes before the first selected graphic after it.
        const auto before = std::partition_point(orderedSelection_.begin(), orderedSelection_.end(),
            [&](const std::shared_ptr<CLVGraphic> &member) { return *order.of(member.get()) < *place; });
        orderedSelection_.insert(before, graphic);
        return;
    }
    // Out of step (graphics reordered while selected): walk the document order beside the ordered
    // selection, the graphic going before the first selected graphic met after it.
    std::size_t position = 0;
    std::optional<std::size_t> previous;
    while (position < orderedSelection_.size()) {
        const std::optional<std::size_t> index = order.of(orderedSelection_[position].get());
        if (!index || (previous && *index <= *previous) || *index > *place)
            break;
        previous = index;
        ++position;
    }
    orderedSelection_.insert(orderedSelection_.begin() + std::ptrdiff_t(position), graphic);
}

// --- several graphics -----------------------------------------------------------------------------

void CLVDocumentView::appendGraphicsToSelection(const GraphicList &graphics, bool selectAllOnly)
{
    registerSelectionUndo([this, graphics] { deselectGraphics(graphics); });
    std::optional<Rect> dirty;
    DocumentOrder order(document_);
    // While the ordered selection follows the drawing, the new graphics join it by one sort: placed
    // one by one, a batch given front to back would go in at the start each time.
    const auto joins = [selectAllOnly](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && (!selectAllOnly || graphic->acceptsSelectAllSelect()) && !graphic->selected();
    };
    const bool inStep = order.available && order.follows(orderedSelection_)
        && std::all_of(graphics.begin(), graphics.end(), [&](const std::shared_ptr<CLVGraphic> &graphic) {
               return !joins(graphic) || order.of(graphic.get());
           });
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!joins(graphic) || graphic->selected())
            continue;
        growDirtyRect(dirty, graphic->selectedBounds());
        if (!inStep) {
            appendToSelection(graphic, order);
            continue;
        }
        selection_.push_back(graphic);
        graphic->setSelected(true);
        orderedSelection_.push_back(graphic);
    }
    if (inStep) {
        std::stable_sort(orderedSelection_.begin(), orderedSelection_.end(),
                         [&order](const std::shared_ptr<CLVGraphic> &a, const std::shared_ptr<CLVGraphic> &b) {
                             return *order.of(a.get()) < *order.of(b.get());
                         });
    }
    if (dirty)
        setNeedsDisplayInRect(*dirty);
}

void CLVDocumentView::selectGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    appendGraphicsToSelection(graphics, true);
    selectionTail();
}

void CLVDocumentView::selectEveryGraphic(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    appendGraphicsToSelection(graphics, false);
    updateFontPanelWithGraphics(selection_);
    if (!controller_ || !controller_->anyHoldOffSync())
        postSelectionDidChange();
}

void CLVDocumentView::deselectGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    registerSelectionUndo([this, graphics] { selectGraphics(graphics); });
    dropGraphicsFromSelection(graphics, false);
}

void CLVDocumentView::selectMatchGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    registerSelectionUndo([this, graphics] { deselectMatchGraphics(graphics); });
    std::optional<Rect> dirty;
    DocumentOrder order(document_);
    auto take = [&](const std::shared_ptr<CLVGraphic> &graphic, bool markMatched) {
        growDirtyRect(dirty, graphic->selectedBounds());
        if (markMatched)
            graphic->setMatched(true);
        appendToSelection(graphic, order);
    };
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic && graphic->acceptsSelectAllSelect() && !graphic->selected())
            take(graphic, true);
    }
    // A group counts as matched when one of its members does.
    const GraphicList candidates = onScreen_->selectableGraphics();
    for (const std::shared_ptr<CLVGraphic> &candidate : candidates) {
        auto *group = CLVGroup::asGroup(candidate.get());
        if (!group)
            continue;
        group->markMatchGraphics();
        if (group->matched() && !group->selected())
            take(candidate, false);
    }
    if (dirty)
        setNeedsDisplayInRect(*dirty);
    selectionTail();
}

void CLVDocumentView::deselectMatchGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    registerSelectionUndo([this, graphics] { selectMatchGraphics(graphics); });
    dropGraphicsFromSelection(graphics, true);
}

void CLVDocumentView::clearSelection()
{
    if (selection_.empty())
        return;
    std::optional<Rect> dirty = selection_.front()->selectedBounds();
    const GraphicList previous = selection_;
    registerSelectionUndo([this, previous] { selectGraphics(previous); });
    for (const std::shared_ptr<CLVGraphic> &graphic : previous) {
        growDirtyRect(dirty, graphic->selectedBounds());
        graphic->setSelected(false);
        graphic->setMatched(false);
    }
    selectedNodes_.clear();
    selection_.clear();
    orderedSelection_.clear();
    setNeedsDisplayInRect(*dirty);
    selectionTail();
}

// --- actions --------------------------------------------------------------------------------------

void CLVDocumentView::selectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic)
{
    selectGraphic(graphic);
    nameSelectionUndo("Select");
}

void CLVDocumentView::deselectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || handleDeselectOfEmptyTextArea(graphic))
        return;
    deselectGraphic(*graphic);
    nameSelectionUndo("Deselect");
}

void CLVDocumentView::selectGraphicsAction(const GraphicList &graphics)
{
    selectGraphics(graphics);
    nameSelectionUndo("Multiple Select");
}

void CLVDocumentView::deselectGraphicsAction(const GraphicList &graphics)
{
    deselectGraphics(graphics);
    nameSelectionUndo("Multiple Deselect");
}

void CLVDocumentView::clearSelectionAction()
{
    if (selection_.empty())
        return;
    if (selection_.size() == 1 && handleDeselectOfEmptyTextArea(selection_.front()))
        return;
    const char *name = selection_.size() == 1 ? "Clear selection" : "Clear selections";
    clearSelection();
    nameSelectionUndo(name);
}

bool CLVDocumentView::handleDeselectOfEmptyTextArea(const std::shared_ptr<CLVGraphic> &graphic)
{
    // Exactly the plain text area: stamps, bubbles and other kinds of text stay when empty.
    if (!graphic || !document_ || graphic->graphicType() != QLatin1String(kCanvasTextAreaClassName))
        return false;
    const auto *content = roleOf<TextContentRole>(graphic.get());
    if (!content || content->clvContentsLength() != 0 || content->preLinkTextConnector() ||
        content->postLinkTextConnector())
        return false;
    clearSelection();
    document_->removeGraphic(graphic);
    return true;
}

void CLVDocumentView::selectAll()
{
    if (!document_)
        return;
    CanvasToolPalette *palette = controller_ ? controller_->toolPalette() : nullptr;
    const CLVGraphicClass *toolClass = palette ? palette->currentGraphicClass() : nullptr;
    QString name = clvLocalizedString(QStringLiteral("Select All"));
    clearSelection();
    const GraphicList candidates = document_->graphicsForSelectionCheckIncludeGuides(false);
    if (toolClass) {
        GraphicList members;
        for (const std::shared_ptr<CLVGraphic> &graphic : candidates) {
            if (&graphic->graphicClass() == toolClass)
                members.push_back(graphic);
        }
        if (!members.empty()) {
            selectGraphics(members);
            const QString kindName = toolClass->typeNameForMenu();
            if (!kindName.isEmpty())
                name = QStringLiteral("%1 %2").arg(name, kindName);
            document_->undoManager().setActionName(name);
        }
        palette->clearAllToolSelections();
    } else if (!candidates.empty()) {
        selectGraphics(candidates);
        nameSelectionUndo("Select All");
    }
    syncManager().flush();
}

void CLVDocumentView::deselectAll()
{
    clearSelection();
    if (document_)
        document_->undoManager().setActionName(clvLocalizedString(QStringLiteral("Deselect All")));
    syncManager().flush();
}

} // namespace velloran
