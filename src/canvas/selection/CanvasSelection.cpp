// The selection's behaviour; the rules are in CanvasSelection.h.

#include "canvas/selection/CanvasSelection.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/KnobEditingRole.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velloran {


namespace {

void removeGraphicFromList(CanvasSelection::GraphicList &list, const CLVGraphic &graphic)
{
    std::erase_if(list, [&graphic](const std::shared_ptr<CLVGraphic> &member) { return member.get() == &graphic; });
}

// The shape a text area sits in, or null. The text area role is asked first, so a graphic that has
// a containment role without being a text area gets no partner.
std::shared_ptr<CLVGraphic> containingGraphicOf(const CLVGraphic &graphic)
{
    if (!graphic.role<TextAreaRole>())
        return nullptr;
    const auto *containment = graphic.role<TextContainmentRole>();
    return containment ? containment->containingGraphic() : nullptr;
}

// An unset rectangle means nothing to repaint yet. The first one is taken as it is, since a union
// with a zero rectangle could stretch the area to the origin.
void growDirtyRect(std::optional<Rect> &dirty, const Rect &rect)
{
    dirty = dirty ? rectUnion(*dirty, rect) : rect;
}

} // namespace

// Selecting many graphics at once (Select All, undoing a delete) places each in the ordered
// selection. Looking each up in a fresh copy of the drawing's list made that quadratic; one index
// per batch, and a binary search while the ordered selection is known to follow it, keep it linear.
struct CanvasSelection::DocumentOrder {
    explicit DocumentOrder(const CLVDocument *document)
    {
        if (!document)
            return;
        const GraphicList checkList = document->graphicsForSelectionCheckIncludeGuides(true);
        position.reserve(checkList.size());
        for (std::size_t index = 0; index < checkList.size(); ++index)
            position.emplace(checkList[index].get(), index);
        // Stays false without a drawing, which lets placeInOrderedSelection tell a missing index
        // from a graphic that merely has no entry in it.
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
        // Positions 2, 5, 9 follow the drawing; 2, 9, 5 do not, nor do 2, 2, nor a list with a
        // graphic the index lacks. An empty list does.
        std::optional<std::size_t> previous;
        for (const std::shared_ptr<CLVGraphic> &graphic : list) {
            const std::optional<std::size_t> index = of(graphic.get());
            if (!index || (previous && *index <= *previous))
                return false;
            previous = index;
        }
        return true;
    }

    // The graphics' addresses serve as keys and are never followed. The index is a snapshot of the
    // drawing's order, so it must not outlive the batch it was made for.
    std::unordered_map<const CLVGraphic *, std::size_t> position;
    bool available = false;
    // Known for the ordered selection of the batch's view; unknown until first asked.
    std::optional<bool> sorted;
};

CanvasSelection::CanvasSelection(CanvasSelectionOwner &owner) : owner_(owner) {}

CanvasSelection::~CanvasSelection() = default;

void CanvasSelection::forget()
{
    // The registered inverses capture this object, so they have to go before it does. The
    // graphics' own selected flags are not touched here, and nothing is announced.
    if (CLVDocument *document = drawing())
        document->undoManager().removeAllActionsWithTarget(this);
    selection_.clear();
    orderedSelection_.clear();
    selectedNodes_.clear();
    lastClearedSelection_.reset();
}

// Remembers the selection so that it can be put back later. The result is an empty function when
// nothing is selected, so test it before calling. The graphics are held weakly: one deleted
// meanwhile, or moved to another document, is passed over, and the rest return in the order they
// were selected.
std::function<void()> CanvasSelection::selectionRestorer()
{
    if (selection_.empty())
        return {};
    std::vector<std::weak_ptr<CLVGraphic>> kept(selection_.begin(), selection_.end());
    return [this, kept = std::move(kept)] {
        CLVDocument *document = drawing();
        GraphicList graphics;
        for (const std::weak_ptr<CLVGraphic> &weak : kept) {
            if (std::shared_ptr<CLVGraphic> graphic = weak.lock(); graphic && graphic->graphicDocument() == document)
                graphics.push_back(std::move(graphic));
        }
        // Equal counts with every survivor still selected mean the selection is already right, and
        // nothing is registered or announced. With three graphics kept, one deleted since and the
        // other two still selected, the counts are 2 and 2 and the restorer returns.
        const bool asIs = graphics.size() == selection_.size()
                          && std::all_of(graphics.begin(), graphics.end(), [](const auto &graphic) { return graphic->selected(); });
        if (graphics.empty() || asIs)
            return;
        clearSelection();
        selectEveryGraphic(graphics);
    };
}

// --- shared steps ---------------------------------------------------------------------------------

CLVDocument *CanvasSelection::drawing() const
{
    return owner_.selectionDocument();
}

// A selection change joins the undo stack when something is there to undo already. Selecting in a
// drawing with an empty stack therefore leaves it empty.
bool CanvasSelection::undoRuleAllows() const
{
    return drawing() && drawing()->undoManager().canUndo();
}

void CanvasSelection::registerSelectionUndo(std::function<void()> inverse)
{
    if (undoRuleAllows())
        drawing()->undoManager().registerUndo(this, std::move(inverse), UndoManager::Scope::View);
}

void CanvasSelection::nameSelectionUndo(const char *englishName)
{
    // Only a step being built takes the name: with none open the name would go to the last
    // step done, and a click on the empty page would rename "Undo Create" to a selection that
    // is no step at all.
    if (undoRuleAllows() && drawing()->undoManager().groupingLevel() > 0)
        drawing()->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(englishName)));
}

void CanvasSelection::postSelectionDidChange()
{
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &owner_.selectionGraphicView());
}

void CanvasSelection::selectionTail()
{
    updateFontPanelWithGraphics(selection_);
    postSelectionDidChange();
}

// Keeps the three records of a selection together: the list in order of selecting, the graphic's
// own flag and the list in document order. Nothing here stops a second entry, so callers first
// make sure that the graphic is not selected yet.
void CanvasSelection::appendToSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order)
{
    selection_.push_back(graphic);
    graphic->setSelected(true);
    placeInOrderedSelection(graphic, order);
}

// The counterpart of appendToSelection, which also takes the graphic's selected nodes along; those
// register an inverse of their own. Repainting and announcing are left to the caller.
void CanvasSelection::dropFromSelection(CLVGraphic &graphic)
{
    removeGraphicFromList(selection_, graphic);
    removeGraphicFromList(orderedSelection_, graphic);
    if (!selectedNodes_.empty())
        deselectnodesForGraphicTag(graphic.graphicTag());
    graphic.setSelected(false);
    graphic.setMatched(false);
}

// The shared end of the group deselections. It registers no inverse for the graphics themselves,
// so each caller does that before calling. With withDrawnBounds the area to repaint also takes in
// what the graphic covers once its flags are cleared.
void CanvasSelection::dropGraphicsFromSelection(const GraphicList &graphics, bool withDrawnBounds)
{
    std::optional<Rect> dirty;
    // With two or more selected, the first one carries a centre mark outside its ordinary selected
    // bounds. It has to be found now, before the lists are filtered and another graphic moves to
    // the front.
    const CLVGraphic *reference = selection_.size() >= 2 ? selection_.front().get() : nullptr;
    // The lists are filtered once for the whole set: dropping each alone walks them every time.
    std::unordered_set<const CLVGraphic *> dropped;
    dropped.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // The insertion doubles as the duplicate test, since a list from deselectLeavingGraphics
        // can name a graphic twice.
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
        owner_.setNeedsDisplayInRect(*dirty);
    selectionTail();
}

void CanvasSelection::updateFontPanelWithGraphics(const GraphicList &)
{
    // The font and typography panels join with the text subsystem; the details drawer follows
    // the selection now.
    owner_.selectionFollowedByPanels();
}

// --- single graphics ------------------------------------------------------------------------------

void CanvasSelection::selectGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A graphic that is selected already must not register an inverse: undoing would then deselect
    // something this call never selected.
    if (!graphic || graphic->selected())
        return;
    registerSelectionUndo([this, graphic] { deselectGraphic(*graphic); });
    owner_.invalidateGraphic(*graphic);
    DocumentOrder order(drawing());
    appendToSelection(graphic, order);
    updateFontPanelWithGraphics(selection_);
    // Again, now with the handles.
    owner_.invalidateGraphic(*graphic);
    // The panels follow in either case; just the notification can be held back by the owner.
    if (!owner_.selectionAnnouncementHeldOff())
        postSelectionDidChange();
}

void CanvasSelection::deselectGraphic(CLVGraphic &graphic)
{
    // The caller's plain reference may rest on nothing but the selection's own lists. This pointer
    // keeps the graphic alive once both lists have dropped it, and the inverse needs it to select
    // the graphic again.
    const std::shared_ptr<CLVGraphic> keep = graphic.shared_from_this();
    std::shared_ptr<CLVGraphic> partner = graphic.textContained();
    if (!partner)
        partner = containingGraphicOf(graphic);
    registerSelectionUndo([this, keep] { selectGraphic(keep); });
    owner_.invalidateGraphic(graphic);
    // Asked before the drop, while the front of the list still tells which graphic carries the
    // centre mark.
    if (selection_.size() >= 2 && selection_.front().get() == &graphic)
        owner_.setNeedsDisplayInRect(graphic.centerMarkBounds());
    dropFromSelection(graphic);
    updateFontPanelWithGraphics(selection_);
    owner_.invalidateGraphic(graphic);

    // A shape and the text inside it leave the selection together, whichever of the two was named.
    // Each gets an inverse of its own, because selectGraphic brings back a single graphic.
    if (partner && partner->selected()) {
        // The partner's own inverse is registered once the document has changes to undo.
        if (undoRuleAllows())
            drawing()->undoManager().registerUndo(
                this, [this, partner] { selectGraphic(partner); }, UndoManager::Scope::View);
        owner_.invalidateGraphic(*partner);
        dropFromSelection(*partner);
        updateFontPanelWithGraphics(selection_);
        owner_.invalidateGraphic(*partner);
    }
    postSelectionDidChange();
}

void CanvasSelection::deselectLeavingGraphics(const GraphicList &graphics)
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
        // A partner may stand in the given list as well. With a selected shape and its selected
        // text both given, the result is shape, text, text, shape; dropGraphicsFromSelection
        // handles each once, and selectEveryGraphic skips what is selected already.
        if (partner && partner->selected())
            dropped.push_back(partner);
    }
    if (dropped.empty())
        return;
    // Undo selects them all again in one pass, as they come back together.
    registerSelectionUndo([this, dropped] { selectEveryGraphic(dropped); });
    dropGraphicsFromSelection(dropped, true);
}

void CanvasSelection::addToOrderedSelectedGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    DocumentOrder order(drawing());
    placeInOrderedSelection(graphic, order);
}

// Keeps orderedSelection_ in document order as far as it can. The order object belongs to one
// batch and carries over what is known of the list, so the same object must serve for the whole
// batch, with no other change to the list in between.
void CanvasSelection::placeInOrderedSelection(const std::shared_ptr<CLVGraphic> &graphic, DocumentOrder &order)
{
    if (orderedSelection_.empty()) {
        orderedSelection_.push_back(graphic);
        // The lone entry went in unchecked and may have no place in the drawing's list, so whether
        // the list is in step must be asked afresh.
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
    // Nothing stands before position 0, so the front is right for a list in step, and an earlier
    // answer in sorted holds after the insertion.
    if (*place == 0) {
        orderedSelection_.insert(orderedSelection_.begin(), graphic);
        return;
    }
    // Walked through once per batch. The insertions below keep a list that is in step in step, and
    // adding a graphic to one that is out of step cannot put it right, so the answer lasts.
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
        // The walk stops at a member that has no place, that steps backwards, or that lies beyond
        // the new graphic. For members at 5, 3, 9 and a new one at 7, it passes 5 and stops at 3,
        // giving 5, 7, 3, 9.
        if (!index || (previous && *index <= *previous) || *index > *place)
            break;
        previous = index;
        ++position;
    }
    orderedSelection_.insert(orderedSelection_.begin() + std::ptrdiff_t(position), graphic);
}

// --- several graphics -----------------------------------------------------------------------------

void CanvasSelection::appendGraphicsToSelection(const GraphicList &graphics, bool selectAllOnly)
{
    registerSelectionUndo([this, graphics] { deselectGraphics(graphics); });
    std::optional<Rect> dirty;
    DocumentOrder order(drawing());
    // While the ordered selection follows the drawing, the new graphics join it by one sort: placed
    // one by one, a batch given front to back would go in at the start each time.
    const auto joins = [selectAllOnly](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && (!selectAllOnly || graphic->acceptsSelectAllSelect()) && !graphic->selected();
    };
    // The sort at the end dereferences every lookup, so the quick way needs a place in the index
    // for each selected graphic and for each one about to join. A single graphic without one sends
    // the whole batch through appendToSelection.
    const bool inStep = order.available && order.follows(orderedSelection_)
        && std::all_of(graphics.begin(), graphics.end(), [&](const std::shared_ptr<CLVGraphic> &graphic) {
               return !joins(graphic) || order.of(graphic.get());
           });
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // Asked again as each graphic is reached: one listed twice was selected by its first entry
        // and is passed over at the second.
        if (!joins(graphic) || graphic->selected())
            continue;
        growDirtyRect(dirty, graphic->selectedBounds());
        if (!inStep) {
            appendToSelection(graphic, order);
            continue;
        }
        // This list keeps the order the graphics were given in, and its first entry is the one
        // with the centre mark; the document order belongs to orderedSelection_ alone.
        selection_.push_back(graphic);
        graphic->setSelected(true);
        orderedSelection_.push_back(graphic);
    }
    if (inStep) {
        // With 3 and 8 selected and a batch at 6 and 1, the list reads 3, 8, 6, 1 before the sort
        // and 1, 3, 6, 8 after it.
        std::stable_sort(orderedSelection_.begin(), orderedSelection_.end(),
                         [&order](const std::shared_ptr<CLVGraphic> &a, const std::shared_ptr<CLVGraphic> &b) {
                             return *order.of(a.get()) < *order.of(b.get());
                         });
    }
    if (dirty)
        owner_.setNeedsDisplayInRect(*dirty);
}

// Leaves out graphics that refuse to be selected by Select All, and announces the change even
// while the owner holds announcements off. An empty list does nothing at all, so it leaves no undo
// action.
void CanvasSelection::selectGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    appendGraphicsToSelection(graphics, true);
    selectionTail();
}

// Takes graphics that refuse Select All too, which is why the selection restorer and the inverse
// of deselectLeavingGraphics come here: they must bring back exactly what was selected. It also
// respects the owner's hold on announcements.
void CanvasSelection::selectEveryGraphic(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    appendGraphicsToSelection(graphics, false);
    updateFontPanelWithGraphics(selection_);
    if (!owner_.selectionAnnouncementHeldOff())
        postSelectionDidChange();
}

void CanvasSelection::deselectGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    // The inverse goes through selectGraphics, which registers deselectGraphics in its turn, so
    // the two can follow each other back and forth.
    registerSelectionUndo([this, graphics] { selectGraphics(graphics); });
    dropGraphicsFromSelection(graphics, false);
}

void CanvasSelection::selectMatchGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    registerSelectionUndo([this, graphics] { deselectMatchGraphics(graphics); });
    std::optional<Rect> dirty;
    DocumentOrder order(drawing());
    // Bounds are taken before the flags change, and the matched flag is set before the graphic
    // joins. Groups pass false because they have worked out their own flag already.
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
    const GraphicList candidates = owner_.selectableGraphics();
    for (const std::shared_ptr<CLVGraphic> &candidate : candidates) {
        auto *group = CLVGroup::asGroup(candidate.get());
        if (!group)
            continue;
        // Brings the group's own matched flag up to date from its members, so it has to run before
        // that flag is read and after the first pass has marked the graphics given.
        group->markMatchGraphics();
        if (group->matched() && !group->selected())
            take(candidate, false);
    }
    if (dirty)
        owner_.setNeedsDisplayInRect(*dirty);
    selectionTail();
}

void CanvasSelection::deselectMatchGraphics(const GraphicList &graphics)
{
    if (graphics.empty())
        return;
    registerSelectionUndo([this, graphics] { selectMatchGraphics(graphics); });
    dropGraphicsFromSelection(graphics, true);
}

void CanvasSelection::clearSelection()
{
    if (selection_.empty())
        return;
    // The list is known not to be empty here, so seeding the area with the first graphic
    // guarantees a rectangle for the repaint at the end.
    std::optional<Rect> dirty = selection_.front()->selectedBounds();
    // A copy, because both the inverse and the loop need the graphics after selection_ has been
    // emptied.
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
    owner_.setNeedsDisplayInRect(*dirty);
    selectionTail();
}

// --- actions --------------------------------------------------------------------------------------

void CanvasSelection::selectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic)
{
    selectGraphic(graphic);
    nameSelectionUndo("Select");
}

void CanvasSelection::deselectGraphicAction(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A plain text area left empty is removed from the drawing instead of deselected. The handler
    // has then cleared the selection itself, and there is no deselection left to name.
    if (!graphic || handleDeselectOfEmptyTextArea(graphic))
        return;
    deselectGraphic(*graphic);
    nameSelectionUndo("Deselect");
}

void CanvasSelection::selectGraphicsAction(const GraphicList &graphics)
{
    selectGraphics(graphics);
    nameSelectionUndo("Multiple Select");
}

void CanvasSelection::deselectGraphicsAction(const GraphicList &graphics)
{
    deselectGraphics(graphics);
    nameSelectionUndo("Multiple Deselect");
}

void CanvasSelection::clearSelectionAction()
{
    if (selection_.empty())
        return;
    if (selection_.size() == 1 && handleDeselectOfEmptyTextArea(selection_.front()))
        return;
    // Chosen while the count is still known: one selected graphic gives the singular, three give
    // the plural.
    const char *name = selection_.size() == 1 ? "Clear selection" : "Clear selections";
    clearSelection();
    nameSelectionUndo(name);
}

bool CanvasSelection::handleDeselectOfEmptyTextArea(const std::shared_ptr<CLVGraphic> &graphic)
{
    // Exactly the plain text area: stamps, bubbles and other kinds of text stay when empty.
    if (!graphic || !drawing() || !graphic->graphicClass().discardedWhenLeftEmpty)
        return false;
    const auto *content = roleOf<TextContentRole>(graphic.get());
    // Text with a connector before or after it belongs to a chain and stays even when empty, as
    // its text may stand in another area.
    if (!content || content->clvContentsLength() != 0 || content->preLinkTextConnector() ||
        content->postLinkTextConnector())
        return false;
    clearSelection();
    removeEmptyText(graphic, madeUntouched(*graphic));
    return true;
}

void CanvasSelection::noteTextMadeForTyping(const std::shared_ptr<CLVGraphic> &graphic, const QString &stepName)
{
    // Held weakly, so the note does not keep a deleted text alive. A later note replaces this one:
    // a single text at a time can count as just made.
    madeForTyping_ = graphic;
    madeForTypingStep_ = stepName;
}

// The text counts as untouched while the latest undo step still bears the name of the step that
// made it. Once a step with another name lies on top, the text is treated like any other.
bool CanvasSelection::madeUntouched(const CLVGraphic &text) const
{
    return drawing() && madeForTyping_.lock().get() == &text && drawing()->undoManager().undoActionName() == madeForTypingStep_;
}

void CanvasSelection::removeEmptyText(const std::shared_ptr<CLVGraphic> &text, bool untouched)
{
    // The note serves once: whichever way the text is removed, it no longer counts as just made.
    madeForTyping_.reset();
    if (!untouched) {
        drawing()->removeGraphic(text);
        return;
    }
    // A text made to be typed into and left as it was made goes with its creation's step (and
    // what ending its editing registered), as if the click had made nothing.
    UndoManager &undo = drawing()->undoManager();
    // Registration is off for the removal alone, since an inverse recorded here would let undo
    // bring the empty text back. The two calls must stay paired, or later edits would go
    // unrecorded.
    undo.disableUndoRegistration();
    drawing()->removeGraphic(text);
    undo.enableUndoRegistration();
    undo.removeAllActionsWithTarget(text.get());
}

// With a tool chosen that makes a class of graphic, just the graphics of that class are selected;
// otherwise everything selectable is. The old selection is cleared first, so nothing of it remains
// beside the new one. Guides are left out of the candidates.
void CanvasSelection::selectAll()
{
    if (!drawing())
        return;
    const CLVGraphicClass *toolClass = owner_.chosenToolGraphicClass();
    QString name = clvLocalizedString(QStringLiteral("Select All"));
    clearSelection();
    const GraphicList candidates = drawing()->graphicsForSelectionCheckIncludeGuides(false);
    if (toolClass) {
        GraphicList members;
        for (const std::shared_ptr<CLVGraphic> &graphic : candidates) {
            // Class objects are compared by address, so a graphic of a related class does not
            // count as the tool's kind.
            if (&graphic->graphicClass() == toolClass)
                members.push_back(graphic);
        }
        if (!members.empty()) {
            selectGraphics(members);
            const QString kindName = toolClass->typeNameForMenu();
            if (!kindName.isEmpty())
                name = QStringLiteral("%1 %2").arg(name, kindName);
            drawing()->undoManager().setActionName(name);
        }
        // The choice of tool is used up even when the drawing holds no graphic of its kind; in
        // that case the selection simply ends up empty.
        owner_.clearToolChoice();
    } else if (!candidates.empty()) {
        selectGraphics(candidates);
        nameSelectionUndo("Select All");
    }
    syncManager().flush();
}

void CanvasSelection::deselectAll()
{
    clearSelection();
    nameSelectionUndo("Deselect All");
    syncManager().flush();
}

// --- nodes ----------------------------------------------------------------------------------------

namespace {

// What to repaint when a node of the graphic is selected or deselected.
Rect nodeRepaintRect(CLVGraphic &graphic, const CLVNode &node)
{
    // A graphic with the knob editing role works out the area for its node itself; the others fall
    // back on the plain knob rectangle.
    if (auto *editing = graphic.role<KnobEditingRole>())
        return editing->selectedBoundsRectForNode(node);
    return graphic.nodeKnobRepaintRect(node);
}

} // namespace

bool CanvasSelection::selectedNode(const CLVNode &node) const
{
    return std::find(selectedNodes_.begin(), selectedNodes_.end(), node) != selectedNodes_.end();
}

// Adds to the caller's list without emptying it. The result tells whether this call added a node,
// not whether the list holds one.
bool CanvasSelection::selectedNodesForGraphicTag(std::vector<CLVNode> &nodes, std::uint32_t tag) const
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

void CanvasSelection::loadGraphicsWithSelectedNodes(GraphicList &graphics)
{
    if (!drawing())
        return;
    // The predicate does two jobs in one pass: it drops nodes whose graphic has left the drawing
    // or the selection, and it collects the graphics of the nodes that stay. The pruning registers
    // no undo.
    std::erase_if(selectedNodes_, [&](const CLVNode &node) {
        CLVGraphic *owner = drawing()->graphicWithTag(node.graphicTagNode());
        const auto selected = std::find_if(selection_.begin(), selection_.end(),
                                           [owner](const std::shared_ptr<CLVGraphic> &g) { return g.get() == owner; });
        if (!owner || selected == selection_.end())
            return true;
        // Several selected nodes of one graphic give it a single entry, and a graphic the caller
        // had in the list already is not added again.
        if (std::find(graphics.begin(), graphics.end(), *selected) == graphics.end())
            graphics.push_back(*selected);
        return false;
    });
}

void CanvasSelection::selectNode(const CLVNode &node)
{
    // The inverse is the version for redo, which registers its own counterpart and repaints the
    // node; here no repaint is asked for.
    registerSelectionUndo([this, node] { deselectWithRedoNodes({node}); });
    selectedNodes_.push_back(node);
    nameSelectionUndo("Select Node");
}

void CanvasSelection::deselectNode(const CLVNode &node)
{
    if (selectedNodes_.empty())
        return;
    registerSelectionUndo([this, node] { selectWithRedoNodes({node}); });
    const auto found = std::find(selectedNodes_.begin(), selectedNodes_.end(), node);
    if (found != selectedNodes_.end())
        selectedNodes_.erase(found);
    nameSelectionUndo("Deselect Node");
}

void CanvasSelection::deselectnodesForGraphicTag(std::uint32_t tag)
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
    // Registered after the removal, since only then are the nodes known, and as one inverse for
    // all of them. A graphic without selected nodes leaves no undo action.
    if (!removed.empty())
        registerSelectionUndo([this, removed] { selectWithRedoNodes(removed); });
}

void CanvasSelection::deselectAllNodes()
{
    if (selectedNodes_.empty())
        return;
    // Copied before the list is emptied: the inverse and the repaint loop both work from it.
    const std::vector<CLVNode> previous = selectedNodes_;
    registerSelectionUndo([this, previous] { selectWithRedoNodes(previous); });
    for (const CLVNode &node : previous) {
        // The graphic a node belongs to is looked up by tag and may be gone from the drawing; then
        // there is nothing to repaint for it.
        if (CLVGraphic *owner = drawing() ? drawing()->graphicWithTag(node.graphicTagNode()) : nullptr)
            owner_.setNeedsDisplayInRect(owner->selectedBounds());
    }
    selectedNodes_.clear();
    nameSelectionUndo("Deselect Node");
}

// Runs as the inverse of a node deselection. It registers its counterpart whenever there is a
// drawing, without the test for something to undo that registerSelectionUndo makes, so the pair
// can go back and forth.
void CanvasSelection::selectWithRedoNodes(const std::vector<CLVNode> &nodes)
{
    if (drawing())
        drawing()->undoManager().registerUndo(
            this, [this, nodes] { deselectWithRedoNodes(nodes); }, UndoManager::Scope::View);
    for (const CLVNode &node : nodes) {
        selectedNodes_.push_back(node);
        if (CLVGraphic *owner = drawing() ? drawing()->graphicWithTag(node.graphicTagNode()) : nullptr)
            owner_.setNeedsDisplayInRect(nodeRepaintRect(*owner, node));
    }
}

void CanvasSelection::deselectWithRedoNodes(const std::vector<CLVNode> &nodes)
{
    if (drawing())
        drawing()->undoManager().registerUndo(
            this, [this, nodes] { selectWithRedoNodes(nodes); }, UndoManager::Scope::View);
    for (const CLVNode &node : nodes) {
        const auto found = std::find(selectedNodes_.begin(), selectedNodes_.end(), node);
        // A node that is no longer selected is passed over here, though its area is still
        // repainted.
        if (found != selectedNodes_.end())
            selectedNodes_.erase(found);
        if (CLVGraphic *owner = drawing() ? drawing()->graphicWithTag(node.graphicTagNode()) : nullptr)
            owner_.setNeedsDisplayInRect(nodeRepaintRect(*owner, node));
    }
}

// --- in-place editing and lookup ----------------------------------------------------------------

namespace {

std::shared_ptr<CLVGraphic> containerOfText(const CLVGraphic &text)
{
    const auto *containment = text.role<TextContainmentRole>();
    return containment ? containment->containingGraphic() : nullptr;
}

// A graphic without the text content role does not count as empty, so finishEditing never removes
// it on that ground.
bool textIsEmpty(const CLVGraphic &text)
{
    const auto *content = text.role<TextContentRole>();
    return content && content->clvContentsLength() == 0;
}

// An area of a chain of linked text: its text may all have flowed on to the next area, and
// taking it away would cut the chain.
bool textIsLinked(const CLVGraphic &text)
{
    const auto *area = text.role<TextAreaRole>();
    return area && area->isLinkedText();
}

} // namespace

void CanvasSelection::endEditing()
{
    finishEditing(false);
}

void CanvasSelection::killEditing()
{
    finishEditing(true);
}

// Ends the editing in progress, keeping or abandoning it, and then clears away a text that was
// left empty. Without an editing graphic it does nothing.
void CanvasSelection::finishEditing(bool abandon)
{
    const std::shared_ptr<CLVGraphic> editing = editingGraphic();
    // Let go of before the editing ends, so that a nested call finds nothing to end. The local
    // pointer keeps the graphic alive for the rest of the work.
    editingGraphic_.reset();
    if (!editing)
        return;
    auto finish = [&] {
        if (abandon)
            editing->killEditingInView(&owner_.selectionGraphicView());
        else
            editing->endEditingInView(&owner_.selectionGraphicView());
    };
    if (!editing->role<TextAreaRole>()) {
        finish();
        return;
    }
    // A text left empty leaves the drawing, and the shape that held it lets go of it; a linked
    // one stays in its chain.
    const std::shared_ptr<CLVGraphic> container = containerOfText(*editing);
    // Asked before the editing ends, which may register steps of its own.
    const bool untouched = madeUntouched(*editing);
    finish();
    // Emptiness is judged after the editing has ended, on the text as it was left. This holds for
    // abandoned editing as well.
    if (textIsEmpty(*editing) && !textIsLinked(*editing) && drawing()) {
        if (container)
            container->unRegisterConnectionFromGraphic(*editing);
        // Text inside a shape never goes the untouched way: its removal is an ordinary one, with
        // undo registration left on.
        removeEmptyText(editing, untouched && !container);
        clearSelection();
    }
    if (container && !abandon)
        owner_.setNeedsDisplayInRect(container->selectedBounds());
}

// Goes through the active layer in list order and takes the first graphic whose drawing bounds
// hold the point. Where graphics at 0 and 3 overlap, this gives the one at 0, while
// orderedGraphicUnderPoint gives the one at 3 if neither is selected.
std::shared_ptr<CLVGraphic> CanvasSelection::graphicUnderPoint(Point point) const
{
    if (!drawing())
        return nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : drawing()->graphicsForActiveLayer()) {
        if (rectContainsPoint(graphic->drawingBounds(), point))
            return graphic;
    }
    return nullptr;
}

std::shared_ptr<CLVGraphic> CanvasSelection::orderedGraphicUnderPoint(Point point) const
{
    // Selected graphics come first, so one that lies beneath an unselected graphic is still the
    // one found. The test uses the bounds, not the outline, so a point in an empty corner counts
    // as a hit.
    for (const std::shared_ptr<CLVGraphic> &graphic : orderedSelection_) {
        if (rectContainsPoint(graphic->drawingBounds(), point))
            return graphic;
    }
    if (!drawing())
        return nullptr;
    // From the topmost graphic down, so that none of the active layer is skipped.
    const GraphicList &graphics = drawing()->graphicsForActiveLayer();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (rectContainsPoint((*it)->drawingBounds(), point))
            return *it;
    }
    return nullptr;
}

} // namespace velloran
