// Graphics entering and leaving the drawing: single graphics, prepared sets and the pair of a
// shape and its text. Every primitive tags, connects and announces as its kind requires and
// registers its own inverse; the undo records own the graphics that are out of the drawing.

#include "model/document/CLVDocument.h"

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerPositions_p.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velloran {

namespace {

// Gives null both for a missing view and for a view that offers no insertion role, so callers need
// a single test before they use the result.
InsertionViewRole *insertionViewRoleOf(GraphicViewHost *view)
{
    return view ? view->asInsertionViewRole() : nullptr;
}

// Null stands for no controller as well as for a controller without this role; callers skip the
// step in either case.
InsertionControllerRole *insertionControllerRoleOf(DocumentControllerHost *controller)
{
    return controller ? controller->asInsertionControllerRole() : nullptr;
}

// Decided by a fact of the graphic's class, not by the layer it stands in, so a guide line that
// had to stay in an ordinary layer still counts as one.
bool isGuideLine(const CLVGraphic &graphic)
{
    return graphic.graphicClass().hasKindFact(KindFact::GuideLine);
}

} // namespace

// --- shared steps ---------------------------------------------------------------------------------

bool CLVDocument::anyHoldOffSync() const
{
    // One hold-off of the two is enough. Without a controller nothing is held off, so the
    // notifications go out.
    return controller_ && (controller_->sizeHoldOffSync() || controller_->attributesHoldOffSync());
}

// Doesn't look at the hold-offs itself: callers ask anyHoldOffSync() first. Both notifications
// carry the document as their sender, the graphic change before the selection change.
void CLVDocument::postInsertionNotifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), this);
    center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), this);
}

void CLVDocument::queueSyncLayersDrawerWhenOpen()
{
    if (controller_ && controller_->layersDrawerOpen())
        controller_->syncLayersDrawer();
}

// Names a layer but no single graphic: the graphic is passed as null and the string is empty.
// Without a visible inspector for this document there is nothing to refresh.
void CLVDocument::refreshInspectorRecords(CLVLayer *layer)
{
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(this))
        inspector->invalidateGRecWithDocument(this, layer, static_cast<CLVGraphic *>(nullptr), QString(), true);
}

// Undo records keep this handle instead of a raw pointer, so a layer deleted in the meantime can
// be noticed. The argument is only compared, never dereferenced. A layer that isn't in the
// document gives an empty handle, which layerOrActive() later turns into the active layer.
std::weak_ptr<CLVLayer> CLVDocument::layerHandle(const CLVLayer *layer) const
{
    const auto found = std::find_if(layers_.begin(), layers_.end(), [layer](const auto &l) { return l.get() == layer; });
    return found == layers_.end() ? std::weak_ptr<CLVLayer>() : std::weak_ptr<CLVLayer>(*found);
}

// A layer can still be alive and yet be out of the document, so both are checked before the handle
// is trusted. Otherwise the active layer stands in, and that may be null, which callers have to
// handle. The raw pointer stays good after the lock ends because the document's own list holds the
// layer.
CLVLayer *CLVDocument::layerOrActive(const std::weak_ptr<CLVLayer> &layer) const
{
    const std::shared_ptr<CLVLayer> held = layer.lock();
    return held && indexOfLayer(held.get()) != kNotFound ? held.get() : activeLayer_;
}

// --- one graphic ----------------------------------------------------------------------------------

void CLVDocument::insertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    insertGraphicIntoLayer(graphic, index, activeLayer_, false);
}

// A null layer means the active one.
void CLVDocument::insertGraphicInLayer(const std::shared_ptr<CLVGraphic> &graphic, Index index, CLVLayer *layer)
{
    insertGraphicIntoLayer(graphic, index, layer ? layer : activeLayer_, false);
}

// The layer may put another graphic in place of the one passed, so callers must go on with the
// returned graphic. Null means that nothing was inserted.
std::shared_ptr<CLVGraphic> CLVDocument::insertGraphicAllowSwap(const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    return insertGraphicIntoLayer(graphic, index, activeLayer_, true);
}

// The common path for single insertions, and for undoing a single removal. It returns the graphic
// that now stands in the layer, or null when there is no graphic, no layer, or the graphic is
// already placed. A graphic that still names a layer but isn't in that layer's list is accepted.
std::shared_ptr<CLVGraphic> CLVDocument::insertGraphicIntoLayer(const std::shared_ptr<CLVGraphic> &graphic, Index index,
                                                                CLVLayer *layer, bool allowSwap)
{
    if (!graphic || !layer)
        return nullptr;
    // A graphic stands in one place only; inserting it again would leave two entries for it.
    if (const CLVLayer *current = graphic->graphicLayer();
        current && layerPositionOfGraphic(*current, graphic.get()) != kNotFound)
        return nullptr;
    createTagForGraphic(*graphic);
    // An index outside the layer is moved to the nearest end: with 5 graphics, 9 becomes 5 and
    // appends, and -3 becomes 0. The undo step below records this clamped value.
    index = std::clamp<Index>(index, 0, Index(layer->graphics().size()));

    std::shared_ptr<CLVGraphic> inserted = graphic;
    // The closure holds the graphic by shared pointer, which keeps it alive while it is out of the
    // drawing.
    const auto registerRemoval = [this, index](const std::shared_ptr<CLVGraphic> &g) {
        undoManager_.registerUndo(g.get(), [this, g, index] { removeGraphic(g, index); });
    };
    // With a swap the undo step can be registered only after the insertion, because only then is
    // it known which graphic stands in the layer. Registering the argument could make undo look
    // for a graphic that never went in.
    if (allowSwap) {
        inserted = layer->insertGraphicAllowSwap(graphic, index);
        registerRemoval(inserted);
    } else {
        registerRemoval(graphic);
        layer->insertGraphic(graphic, index);
    }

    // The document is set first, so that connecting and announcing work on a graphic that already
    // knows its drawing.
    inserted->setGraphicDocument(this);
    inserted->establishConnections();
    inserted->didChange();
    if (!anyHoldOffSync()) {
        postInsertionNotifications();
        queueSyncLayersDrawerWhenOpen();
    }
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr) {
        if (InsertionViewRole *role = insertionViewRoleOf(view))
            role->addOnScreenGraphic(*inserted);
    }
    // Only the swap path names the graphic as new. Undoing a removal comes through without a swap,
    // so a returning graphic isn't treated as a new one.
    if (allowSwap)
        clvEnforceNamingAndUUIDForNewGraphic(inserted.get());
    return inserted;
}

void CLVDocument::addGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    addGraphicAllowSwap(graphic);
}

// Appends to the active layer, except that a guide line is sent to the guides layer when another
// layer is active. The result is null without a graphic or an active layer.
std::shared_ptr<CLVGraphic> CLVDocument::addGraphicAllowSwap(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || !activeLayer_)
        return nullptr;
    // Also true when there is no guides layer yet, since the active layer then can't equal it. The
    // grid pair's settings are switched on before syncGuidesLayer(), and the guides layer is
    // looked up again only after that call.
    if (isGuideLine(*graphic) && activeLayer_ != guidesLayer()) {
        if (gridPair_) {
            gridPair_->setSnapGuidelines(true);
            gridPair_->setGuidesLayer(true);
        }
        syncGuidesLayer();
        // Without a guides layer the guide line stays an ordinary graphic of the active layer.
        if (CLVLayer *guides = guidesLayer()) {
            // The guides layer takes the graphic directly, without insertGraphicIntoLayer(), so
            // the graphic returned here is the one passed in and never a swapped one.
            graphic->setGraphicDocument(this);
            guides->addGraphic(graphic);
            if (InsertionControllerRole *role = insertionControllerRoleOf(controller_))
                role->queueSyncGridPalette();
            return graphic;
        }
    }
    // The count is the index just past the last graphic: in a layer of 4 the new one gets index 4.
    std::shared_ptr<CLVGraphic> inserted = insertGraphicAllowSwap(graphic, Index(activeLayer_->graphics().size()));
    queueSyncLayersDrawerWhenOpen();
    return inserted;
}

// Passes on the recorded index, which may be stale; the other overload checks it.
void CLVDocument::removeGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (graphic)
        removeGraphic(graphic, graphic->graphicLayerIndex());
}

// Takes one of three ways: a stale index goes to the recovery, a shape with text leaves as a pair,
// and anything else is removed here. Each way gets its undo step where the list is changed, so
// none is registered for the whole call.
void CLVDocument::removeGraphic(const std::shared_ptr<CLVGraphic> &graphicArgument, Index index)
{
    // A copy: the argument may be the layer's own element, which the removal overwrites.
    const std::shared_ptr<CLVGraphic> graphic = graphicArgument;
    CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
    // A graphic in a layer that doesn't belong to this document is left alone.
    if (!layer || index == kNotFound || layer->graphics().empty() || indexOfLayer(layer) == kNotFound)
        return;
    const CLVLayer::GraphicList &graphics = layer->graphics();
    // Stale means that the index is out of range, or that the slot holds another graphic which
    // itself records a different index. If slot 3 holds another graphic that records 5, index 3 is
    // stale. If that graphic records 3, the index passes, and the search by identity further down
    // finds the right place.
    const bool stale = index < 0 || index >= Index(graphics.size())
        || (graphics[std::size_t(index)] != graphic && graphics[std::size_t(index)]->graphicLayerIndex() != index);
    if (stale) {
        // The recovery calls this method again with a corrected index, so the nested call does the
        // removal, the undo step and the notifications.
        recoverRemoveGraphicWithIndex(index, layer);
    } else {
        GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
        if (std::shared_ptr<CLVGraphic> text = graphic->textContained()) {
            removeConnectedGraphicPair({graphic, text});
        } else {
            // Has to come before the position is looked up, because connectors leaving the layer
            // can shift the graphics that follow.
            if (graphic->acceptsTextLink()) {
                if (auto *textRole = roleOf<TextContentRole>(graphic.get()))
                    textRole->removeTextLinkedConnectors();
            }
            if (view) {
                view->invalidateGraphic(*graphic);
                if (graphic->selected()) {
                    if (InsertionViewRole *role = insertionViewRoleOf(view))
                        role->deselectGraphic(*graphic);
                }
            }
            graphic->removeConnections();
            // Looked up by identity instead of using the index argument. If the graphic was at 4
            // and a linked connector at 2 has just left, it now stands at 3, and 3 is also what
            // undo must use.
            const Index position = layerPositionOfGraphic(*layer, graphic.get());
            if (position != kNotFound) {
                layer->removeGraphicAtIndex(position);
                // Undo puts the graphic back into the layer it came from while the document
                // holds it.
                undoManager_.registerUndo(graphic.get(), [this, graphic, position, from = layerHandle(layer)] {
                    insertGraphicIntoLayer(graphic, position, layerOrActive(from), false);
                });
            }
        }
        // Cleared last, after the steps that still deal with the graphic as part of the drawing.
        graphic->setGraphicDocument(nullptr);
        if (!anyHoldOffSync())
            postInsertionNotifications();
    }
    queueSyncLayersDrawerWhenOpen();
    refreshInspectorRecords(layer);
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

// Swaps one graphic for another in the same slot, with a single undo step that is this same method
// with the arguments exchanged. Where that can't be done it falls back to a removal followed by an
// insertion.
void CLVDocument::replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphicArgument,
                                 const std::shared_ptr<CLVGraphic> &newGraphic)
{
    // A copy: the argument may be the layer's own element, which the replacement overwrites.
    const std::shared_ptr<CLVGraphic> oldGraphic = oldGraphicArgument;
    CLVLayer *layer = oldGraphic ? oldGraphic->graphicLayer() : nullptr;
    if (!newGraphic || !layer || indexOfLayer(layer) == kNotFound)
        return;
    const Index position = layerPositionOfGraphic(*layer, oldGraphic.get());
    const CLVLayer *newLayer = newGraphic->graphicLayer();
    const bool newPlaced = newLayer && layerPositionOfGraphic(*newLayer, newGraphic.get()) != kNotFound;
    // The slot can be reused only if the old graphic is found, the new one isn't already placed,
    // and neither has a contained text, since a shape and its text occupy two slots. If the new
    // one is already placed, only the old one is removed.
    if (position == kNotFound || newPlaced || oldGraphic->textContained() || newGraphic->textContained()) {
        // Read before the removal, because it is the place where the new graphic goes in.
        const Index index = oldGraphic->graphicLayerIndex();
        removeGraphic(oldGraphic);
        if (!newPlaced)
            insertGraphicIntoLayer(newGraphic, index, layer, false);
        return;
    }
    // The old graphic leaves as removeGraphic takes it.
    GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    if (oldGraphic->acceptsTextLink()) {
        if (auto *textRole = roleOf<TextContentRole>(oldGraphic.get()))
            textRole->removeTextLinkedConnectors();
    }
    if (view) {
        view->invalidateGraphic(*oldGraphic);
        if (oldGraphic->selected()) {
            if (InsertionViewRole *role = insertionViewRoleOf(view))
                role->deselectGraphic(*oldGraphic);
        }
    }
    oldGraphic->removeConnections();
    layer->replaceGraphicAtIndex(position, newGraphic);
    // The new one arrives as insertGraphic puts it; a copy keeps the tag of the graphic it
    // replaces, which has left the layer.
    createTagForGraphic(*newGraphic);
    // Holds both graphics, so whichever is out of the drawing stays alive. Running it registers
    // the opposite replacement, which serves as the redo.
    undoManager_.registerUndo(newGraphic.get(), [this, oldGraphic, newGraphic] { replaceGraphic(newGraphic, oldGraphic); });
    newGraphic->setGraphicDocument(this);
    newGraphic->establishConnections();
    newGraphic->didChange();
    if (!anyHoldOffSync())
        postInsertionNotifications();
    queueSyncLayersDrawerWhenOpen();
    refreshInspectorRecords(layer);
    if (view) {
        view->queueUpdateOnScreenGraphics();
        if (InsertionViewRole *role = insertionViewRoleOf(view))
            role->addOnScreenGraphic(*newGraphic);
    }
}

// Finds a graphic by the index it records, not by where it stands. With 5 graphics, if the one in
// slot 4 records 7, a call for 7 sets its index to 4, removes it there and renumbers the layer.
// The corrected index matches the slot, so the nested removeGraphic() doesn't come back here.
// Without a match nothing happens.
void CLVDocument::recoverRemoveGraphicWithIndex(Index index, CLVLayer *layer)
{
    if (index == kNotFound || !layer || layer->graphics().empty())
        return;
    const CLVLayer::GraphicList &graphics = layer->graphics();
    // Runs from the last slot down and stops at the first match. The list changes during the
    // removal, so the loop must not continue after it.
    for (Index position = Index(graphics.size()) - 1; position >= 0; --position) {
        const std::shared_ptr<CLVGraphic> graphic = graphics[std::size_t(position)];
        if (graphic->graphicLayerIndex() != index)
            continue;
        graphic->setGraphicLayerIndex(position);
        removeGraphic(graphic, position);
        layerRenumberGraphics(*layer);
        return;
    }
}

// --- many graphics at once ----------------------------------------------------------------------

struct CLVDocument::RemovedGraphics {
    struct FromLayer {
        // Weak, so that the undo record doesn't keep a deleted layer alive.
        std::weak_ptr<CLVLayer> layer;
        std::vector<CLVLayer::PlacedGraphic> placed;
        // Per placed graphic: whether it left as one of a shape and its text, which take no part
        // in connections and keep their tags.
        std::vector<bool> paired;
    };
    std::vector<FromLayer> layers;
    // Everything taken out, for the redo.
    GraphicList taken;
};

// Removes many graphics with one list change per layer and one undo step for the set. A first pass
// deals with whatever can move other graphics, a second collects positions, and only then are the
// layers changed. Graphics with a stale index are removed in the first pass and register their own
// steps.
void CLVDocument::removeGraphics(const GraphicList &graphicsArgument)
{
    // A copy: the argument may be a list that the removals change.
    const GraphicList graphics = graphicsArgument;
    if (graphics.empty())
        return;
    // Compares one slot instead of searching the layer, which keeps the cost per graphic constant.
    const auto standsAtItsIndex = [](const CLVGraphic &graphic, const CLVLayer &layer) {
        const Index index = graphic.graphicLayerIndex();
        return index >= 0 && index < Index(layer.graphics().size()) && layer.graphics()[std::size_t(index)].get() == &graphic;
    };
    // Remembers for each layer whether the document holds it, so the layer list is searched once
    // per layer and not once per graphic.
    std::unordered_map<const CLVLayer *, bool> ownLayers;
    const auto ownLayer = [&](const CLVLayer *layer) {
        const auto [found, added] = ownLayers.try_emplace(layer, false);
        if (added)
            found->second = indexOfLayer(layer) != kNotFound;
        return found->second;
    };

    // What changes other places comes first: a graphic whose recorded index went stale is repaired
    // and removed alone, and a text takes its linked connectors out.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
        if (!layer || !ownLayer(layer))
            continue;
        if (!standsAtItsIndex(*graphic, *layer)) {
            removeGraphic(graphic);
        } else if (!graphic->textContained() && graphic->acceptsTextLink()) {
            if (auto *textRole = roleOf<TextContentRole>(graphic.get()))
                textRole->removeTextLinkedConnectors();
        }
    }

    // Then every place is known: one list of positions a layer, a shape's text beside it.
    std::unordered_map<const CLVLayer *, std::size_t> slotOfLayer;
    std::vector<std::pair<CLVLayer *, std::vector<Index>>> positions;
    std::unordered_set<const CLVGraphic *> leaving;
    std::unordered_set<const CLVGraphic *> paired;
    GraphicList deselected;
    // The set of leaving graphics lets each graphic in only once, so a list of shape, its text and
    // the shape again yields two positions, not three. Layers keep the order in which they are
    // first met.
    const auto take = [&](CLVLayer *layer, const std::shared_ptr<CLVGraphic> &graphic, bool inPair) {
        if (!leaving.insert(graphic.get()).second)
            return;
        const auto [slot, added] = slotOfLayer.try_emplace(layer, positions.size());
        if (added)
            positions.emplace_back(layer, std::vector<Index>());
        positions[slot->second].second.push_back(graphic->graphicLayerIndex());
        if (inPair)
            paired.insert(graphic.get());
        if (graphic->selected())
            deselected.push_back(graphic);
    };
    // The places are checked afresh, because the first pass may have removed or moved some of
    // these graphics.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
        if (!layer || !ownLayer(layer) || !standsAtItsIndex(*graphic, *layer) || leaving.contains(graphic.get()))
            continue;
        if (std::shared_ptr<CLVGraphic> text = graphic->textContained()) {
            // A shape and its text leave together or not at all.
            if (text->graphicLayer() != layer || !standsAtItsIndex(*text, *layer))
                continue;
            take(layer, graphic, true);
            take(layer, text, true);
        } else {
            take(layer, graphic, false);
        }
    }
    if (leaving.empty())
        return;

    GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    if (view) {
        // Must run before the removal, while the collected positions still point at the leaving
        // graphics.
        for (const auto &[layer, indexes] : positions) {
            for (const Index index : indexes)
                view->invalidateGraphic(*layer->graphics()[std::size_t(index)]);
        }
        if (!deselected.empty()) {
            if (InsertionViewRole *role = insertionViewRoleOf(view))
                role->deselectLeavingGraphics(deselected);
        }
    }
    auto removed = std::make_shared<RemovedGraphics>();
    removed->taken.reserve(leaving.size());
    removed->layers.reserve(positions.size());
    for (auto &[layer, indexes] : positions) {
        // Positions were collected in the caller's order: 7, 2, 5 is handed to the layer as 2, 5,
        // 7. Duplicates were already kept out above.
        std::sort(indexes.begin(), indexes.end());
        for (const Index index : indexes) {
            CLVGraphic &graphic = *layer->graphics()[std::size_t(index)];
            if (!paired.contains(&graphic))
                graphic.removeConnections();
        }
        // The returned entries own the removed graphics; through the undo record they stay alive
        // while out of the drawing.
        RemovedGraphics::FromLayer from{layerHandle(layer), layer->removeGraphicsAtPositions(indexes), {}};
        from.paired.reserve(from.placed.size());
        for (const CLVLayer::PlacedGraphic &entry : from.placed) {
            // Pushed in the order of the placed entries, because the restore reads both lists with
            // the same index.
            from.paired.push_back(paired.contains(entry.second.get()));
            removed->taken.push_back(entry.second);
        }
        removed->layers.push_back(std::move(from));
    }
    undoManager_.registerUndo(this, [this, removed = std::shared_ptr<const RemovedGraphics>(removed)] {
        restoreRemovedGraphics(removed);
    });
    if (!anyHoldOffSync())
        postInsertionNotifications();
    queueSyncLayersDrawerWhenOpen();
    for (const auto &[layer, indexes] : positions)
        refreshInspectorRecords(layer);
    if (view)
        view->queueUpdateOnScreenGraphics();
}

// The inverse of removeGraphics(). A layer that has left the document is replaced by the active
// one, and its graphics are skipped if there is none.
void CLVDocument::restoreRemovedGraphics(const std::shared_ptr<const RemovedGraphics> &removed)
{
    for (const RemovedGraphics::FromLayer &from : removed->layers) {
        CLVLayer *layer = layerOrActive(from.layer);
        if (!layer)
            continue;
        // Puts this layer's whole set back before the loop connects the first graphic, so graphics
        // of the same layer are in place for one another.
        layer->restoreGraphicsAtPositions(from.placed);
        for (std::size_t k = 0; k < from.placed.size(); ++k) {
            const std::shared_ptr<CLVGraphic> &graphic = from.placed[k].second;
            if (!from.paired[k])
                createTagForGraphic(*graphic);
            graphic->setGraphicDocument(this);
            if (!from.paired[k])
                graphic->establishConnections();
            graphic->didChange();
        }
        refreshInspectorRecords(layer);
    }
    // The redo keeps only the graphics. Their positions are worked out again from the indexes they
    // record at that time.
    undoManager_.registerUndo(this, [this, taken = removed->taken] { removeGraphics(taken); });
    if (!anyHoldOffSync()) {
        postInsertionNotifications();
        queueSyncLayersDrawerWhenOpen();
    }
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

// --- prepared sets --------------------------------------------------------------------------------

void CLVDocument::insertPreparedGraphics(const GraphicList &graphics, Index index, PreparedBounds bounds)
{
    if (index == kNotFound || graphics.empty() || !activeLayer_)
        return;
    // Kept aside because the loop below switches the active layer for guide lines, while the rest
    // of the set must go into this one.
    CLVLayer *active = activeLayer_;
    CLVLayer *guides = nullptr;
    bool guidesLookedUp = false;
    // Guide lines go to the guides layer, last first as they always went; the rest go into the
    // active layer at the index as one set, in array order.
    GraphicList placed;
    placed.reserve(graphics.size());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const std::shared_ptr<CLVGraphic> &graphic = *it;
        if (!graphic)
            continue;
        if (isGuideLine(*graphic)) {
            // The guides layer is looked up at the first guide line and only once. If there is
            // none, guide lines stay in the set and go into the active layer.
            if (!guidesLookedUp) {
                guides = guidesLayer();
                guidesLookedUp = true;
            }
            if (guides) {
                CLVLayer *previous = activeLayer_;
                // With the guides layer active, addGraphic() doesn't take its rerouting branch and
                // inserts the guide line in the ordinary way. The previous layer must be made
                // active again before the next graphic.
                setActiveLayer(guides);
                addGraphic(graphic);
                setActiveLayer(previous);
                graphic->setGraphicDocument(this);
                continue;
            }
        }
        placed.push_back(graphic);
    }
    // The loop collected from the back: A, a guide line and B gave B, A, which is turned into A, B
    // again.
    std::reverse(placed.begin(), placed.end());
    active->preparedInsertGraphics(placed, index);
    for (const std::shared_ptr<CLVGraphic> &graphic : placed)
        graphic->setGraphicDocument(this);
    // Runs over the whole input, guide lines included, and after the insertion, so that text links
    // are connected when the set is in place.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        if (graphic->graphicClass().hasKindFact(KindFact::TextLink))
            graphic->establishConnections();
        graphic->didChange();
        if (bounds == PreparedBounds::Remake)
            graphic->generateAllBounds();
        clvEnforceNamingAndUUIDForNewGraphic(graphic.get());
    }
    // Keeps the full input list and the index as passed, which is what the removal hands back for
    // the redo.
    undoManager_.registerUndo(this, [this, graphics, index] { removePreparedGraphics(graphics, index); });
    if (!anyHoldOffSync()) {
        postInsertionNotifications();
        queueSyncLayersDrawerWhenOpen();
    }
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
    refreshInspectorRecords(activeLayer_);
}

// The inverse of insertPreparedGraphics(). Each graphic is taken from the layer it stands in now,
// which needn't be the active one. Null entries and graphics without a layer are skipped.
void CLVDocument::removePreparedGraphics(const GraphicList &graphicsArgument, Index index)
{
    // A copy: the argument may be a layer's own array, which the removals change.
    const GraphicList graphics = graphicsArgument;
    if (index == kNotFound)
        return;
    GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    // The positions of each layer's leaving graphics, taken out in one pass per layer: undoing an
    // array of many copies costs in step with their number, not with it times the layer's.
    std::vector<std::pair<CLVLayer *, std::vector<Index>>> positions;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        if (view)
            view->setNeedsDisplayInRect(graphic->selectedBounds());
        CLVLayer *layer = graphic->graphicLayer();
        if (!layer)
            continue;
        // A recorded index that has gone stale must not take another graphic out.
        Index position = graphic->graphicLayerIndex();
        // The recorded index is used only if the slot really holds this graphic; otherwise the
        // layer is searched by identity. The range test after it drops a graphic that the search
        // didn't find.
        if (position < 0 || position >= Index(layer->graphics().size()) || layer->graphics()[std::size_t(position)] != graphic)
            position = layerPositionOfGraphic(*layer, graphic.get());
        if (position < 0 || position >= Index(layer->graphics().size()))
            continue;
        auto entry = std::find_if(positions.begin(), positions.end(), [layer](const auto &held) { return held.first == layer; });
        if (entry == positions.end())
            entry = positions.insert(positions.end(), {layer, {}});
        entry->second.push_back(position);
    }
    for (auto &[layer, at] : positions) {
        // A graphic listed twice gives its position twice: 4, 2, 4 becomes 2, 4. Without this the
        // same position would be handed over for removal two times.
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        // The graphics keep their document and connections, as each removal here always left them.
        for (const CLVLayer::PlacedGraphic &removed : layer->removeGraphicsAtPositions(at))
            removed.second->setGraphicDocument(this);
    }
    // Undo uses the index passed in, not the positions found, so the set returns as one block to
    // the layer that is active then.
    undoManager_.registerUndo(this, [this, graphics, index] { insertPreparedGraphics(graphics, index); });
    if (!anyHoldOffSync()) {
        postInsertionNotifications();
        queueSyncLayersDrawerWhenOpen();
    }
    if (view)
        view->queueUpdateOnScreenGraphics();
}

// --- a shape and its text -------------------------------------------------------------------------

void CLVDocument::insertConnectedGraphicPair(const ConnectedGraphicPair &pair, Index index)
{
    insertConnectedGraphicPairIntoLayer(pair, index, activeLayer_);
}

// Does nothing unless shape, text and layer are all present. The undo step holds the pair and
// thereby both graphics.
void CLVDocument::insertConnectedGraphicPairIntoLayer(const ConnectedGraphicPair &pair, Index index, CLVLayer *layer)
{
    const auto &[shape, text] = pair;
    if (!shape || !text || !layer)
        return;
    // Clamped once, so that past the end the shape still lands right behind its text.
    index = std::clamp<Index>(index, 0, Index(layer->graphics().size()));
    undoManager_.registerUndo(shape.get(), [this, pair] { removeConnectedGraphicPair(pair); });
    // Both go in at the same index, and the second pushes the first forward. With 5 graphics and
    // index 9, clamped to 5, the text lands at 5, then the shape takes 5 and the text moves to 6.
    layer->preparedInsertGraphic(text, index);
    layer->preparedInsertGraphic(shape, index);
    shape->setGraphicDocument(this);
    text->setGraphicDocument(this);
    shape->didChange();
    text->didChange();
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

// Accepts the two in either order. Nothing is removed unless both record an index and stand in the
// same layer.
void CLVDocument::removeConnectedGraphicPair(const ConnectedGraphicPair &pair)
{
    const auto &[first, second] = pair;
    if (!first || !second)
        return;
    const Index firstIndex = first->graphicLayerIndex();
    const Index secondIndex = second->graphicLayerIndex();
    CLVLayer *layer = first->graphicLayer();
    if (firstIndex == kNotFound || secondIndex == kNotFound || !layer || second->graphicLayer() != layer)
        return;
    const bool inOrder = firstIndex < secondIndex;
    // Sorted so that the lower one comes first, since the insertion puts the first of the pair
    // behind the second. With the first at 6 and the second at 5, the undo step holds them
    // exchanged with index 5, and they return to 5 and 6 as before.
    const ConnectedGraphicPair byIndex = inOrder ? pair : ConnectedGraphicPair{second, first};
    const Index lowerIndex = std::min(firstIndex, secondIndex);
    // Registered before the removal, with a weak handle to the layer, so that undo falls back to
    // the active layer if this one has gone.
    undoManager_.registerUndo(byIndex[0].get(), [this, byIndex, lowerIndex, from = layerHandle(layer)] {
        insertConnectedGraphicPairIntoLayer(byIndex, lowerIndex, layerOrActive(from));
    });
    GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    if (view) {
        view->invalidateGraphic(*first);
        view->invalidateGraphic(*second);
    }
    // The front one first, so that the back one's index still holds.
    layer->removeGraphicAtIndex(std::max(firstIndex, secondIndex));
    layer->removeGraphicAtIndex(lowerIndex);
    first->setGraphicDocument(nullptr);
    second->setGraphicDocument(nullptr);
    if (view)
        view->queueUpdateOnScreenGraphics();
}

} // namespace velloran
