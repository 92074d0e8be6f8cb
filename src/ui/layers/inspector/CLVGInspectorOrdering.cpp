// The gear menu's Send commands on the selected siblings (layers under the drawing, graphics
// under a layer, members under a group), and Group and Ungroup. Every change goes through the
// drawing's, the canvas's or the group's own operations, which register the undo steps; the
// moved rows stay selected.
#include "ui/layers/inspector/CLVGInspectorPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/arrange/CanvasOrder.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/structure/CanvasGrouping.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGRecord.h"

#include <algorithm>

namespace velloran {

namespace {

using Command = CLVGInspectorPanel::SendCommand;

// Goes from the drawing to its controller and on to the canvas. A null at any step gives null, on
// which the commands below return without a change.
CanvasContext *canvasOfDrawing(CLVDocument *document)
{
    const CLVDocumentController *controller = document ? CLVDocumentController::of(document->graphicController()) : nullptr;
    return controller ? controller->canvasContext() : nullptr;
}

// The layer made active while a command runs, the old one active again afterwards.
class ActiveLayerForCommand {
public:
    // A null previous_ means there is nothing to put back. That is the case when the wanted layer
    // is null or already active, and then neither end of the object's life touches the drawing.
    ActiveLayerForCommand(CLVDocument &document, CLVLayer *layer) : document_(document), previous_(document.activeLayer())
    {
        if (layer && layer != previous_)
            document_.setActiveLayer(layer);
        else
            previous_ = nullptr;
    }
    ~ActiveLayerForCommand()
    {
        if (previous_)
            document_.setActiveLayer(previous_);
    }
    ActiveLayerForCommand(const ActiveLayerForCommand &) = delete;
    ActiveLayerForCommand &operator=(const ActiveLayerForCommand &) = delete;

private:
    CLVDocument &document_;
    CLVLayer *previous_;
};

// Send on a list whose index 0 is the front (layers) or the back (painting order, frontIsZero
// false). Each step moves one item to its index in the new list, in the working copy and
// through the caller's operation, so the caller's list follows step by step.
template <typename Item, typename Move>
void reorderList(std::vector<Item> list, const std::vector<Item> &selected, Command command, bool frontIsZero, Move move)
{
    // The count holds for the whole run, because every move takes one item out and puts the same
    // one back.
    const Index count = Index(list.size());
    const auto isSelected = [&selected](const Item &item) {
        return std::find(selected.begin(), selected.end(), item) != selected.end();
    };
    // An item that is not in the list gets the index count, which moveTo recognises and ignores.
    const auto indexOf = [&list](const Item &item) { return Index(std::find(list.begin(), list.end(), item) - list.begin()); };
    // Moves in the working list and through the caller's operation.
    const auto moveTo = [&](const Item &item, Index to) {
        const Index from = indexOf(item);
        if (from == to || from >= count)
            return;
        // The item is taken out before it is put in, so the target is its index in the finished
        // list: moving A to 2 in A B C D gives B C A D. The caller's operation must read the index
        // the same way, or the two lists drift apart.
        list.erase(list.begin() + from);
        list.insert(list.begin() + std::clamp<Index>(to, 0, count - 1), item);
        move(item, std::clamp<Index>(to, 0, count - 1));
    };
    // Layers have their front at 0 and step towards it with -1. Graphics in painting order have it
    // at count - 1 and step with +1.
    const Index frontEnd = frontIsZero ? 0 : count - 1;
    const Index backEnd = frontIsZero ? count - 1 : 0;
    const Index towardsFront = frontIsZero ? -1 : 1;
    // Walks from one end: the selected items in the order the walk meets them.
    const auto walk = [&](bool fromFront) {
        // The walk is finished before the first move and returns copies, so the moves cannot
        // disturb which items are visited. From the front it counts up for layers and down for
        // graphics.
        std::vector<Item> met;
        for (Index i = 0; i < count; ++i) {
            const Item &item = list[std::size_t(fromFront == frontIsZero ? i : count - 1 - i)];
            if (isSelected(item))
                met.push_back(item);
        }
        return met;
    };
    switch (command) {
    // Layers A B C D with B and D selected: D goes to 0 and gives D A B C, then B goes to 0 and
    // gives B D A C.
    case Command::Front: {
        // From the back towards the front each goes to the front end: their order is kept.
        for (const Item &item : walk(false))
            moveTo(item, frontEnd);
        break;
    }
    // The mirror of Front: the front-most goes to the back end first and the others land behind
    // it, so A B C D with A and C selected becomes B C D A and then B D A C.
    case Command::Back:
        for (const Item &item : walk(true))
            moveTo(item, backEnd);
        break;
    case Command::Forward:
        // The front-most moves first, so the next selected item steps over the neighbour just
        // passed. Layers A B C with B and C selected become B A C, then B C A.
        for (const Item &item : walk(true)) {
            const Index at = indexOf(item);
            if (at != frontEnd)
                moveTo(item, at + towardsFront);
        }
        break;
    case Command::Backward:
        // The same from the other end, with the back-most first. Layers A B C with A and B
        // selected become A C B, then C A B.
        for (const Item &item : walk(false)) {
            const Index at = indexOf(item);
            if (at != backEnd)
                moveTo(item, at - towardsFront);
        }
        break;
    case Command::Swap: {
        if (selected.size() != 2)
            break;
        const Index a = indexOf(selected[0]);
        const Index b = indexOf(selected[1]);
        const Index low = std::min(a, b);
        const Index high = std::max(a, b);
        // Copies, because the moves shift the list under any reference into it. Swapping A and D
        // in A B C D moves D to 0, giving D A B C, and then A to 3, giving D B C A. For two
        // neighbours the first move does it all and the second finds its item in place.
        const Item lowItem = list[std::size_t(low)];
        const Item highItem = list[std::size_t(high)];
        moveTo(highItem, low);
        moveTo(lowItem, high);
        break;
    }
    case Command::Above:
    case Command::Below: {
        // The front-most (Above) or back-most (Below) is the anchor; the others, met from that
        // end, each take the anchor's place, which puts them beside it on its far side, in order.
        const std::vector<Item> order = walk(command == Command::Above);
        // The anchor's index is looked up again for each item, since each move may shift it.
        // Layers A B C D with B, C and D selected and Above: C takes index 1 and gives A C B D,
        // then D takes B's new index 2 and gives A C D B.
        for (std::size_t i = 1; i < order.size(); ++i)
            moveTo(order[i], indexOf(order.front()));
        break;
    }
    }
}

} // namespace

// The parent's kind decides the route: a drawing swaps its whole layer list, a layer uses the
// canvas commands or sends single graphics, and a group moves its members one by one. Any other
// parent changes nothing, and neither does an empty list of siblings.
void CLVGInspectorPanel::sendGInspectorAction(SendCommand command)
{
    CLVDocument *document = rootDrawing();
    CanvasContext *canvas = canvasOfDrawing(document);
    CLVGRecord *parent = nullptr;
    const std::vector<CLVGRecord *> siblings = sendObjectsParent(&parent);
    if (!document || !canvas || siblings.empty() || !parent)
        return;
    // The objects are remembered rather than their records, because the change can rebuild the
    // rows while the moved layers and graphics stay the same objects.
    std::vector<const void *> targets;
    for (CLVGRecord *record : siblings)
        targets.push_back(record->gRecordTarget().object());
    const CLVGPropertyTarget parentTarget = parent->gRecordTarget();

    if (parentTarget.kind() == CLVGPropertyTarget::Kind::Drawing) {
        const CLVDocument::LayerList old = document->layers();
        if (old.size() < 2)
            return;
        std::vector<std::shared_ptr<CLVLayer>> selected;
        for (CLVGRecord *record : siblings)
            selected.push_back(record->gRecordTarget().layerHandle());
        CLVDocument::LayerList reordered = old;
        // The steps are played on a copy of the layer list, so the drawing sees one swap from the
        // old order to the new one, however many layers move.
        reorderList(old, selected, command, true, [&reordered](const std::shared_ptr<CLVLayer> &layer, Index to) {
            reordered.erase(std::find(reordered.begin(), reordered.end(), layer));
            reordered.insert(reordered.begin() + to, layer);
        });
        // A command that leaves the order as it was, such as Front on the front layer, does not
        // reach the drawing.
        if (reordered != old)
            document->swapWithUndoNewLayers(reordered, old);
    } else if (parentTarget.kind() == CLVGPropertyTarget::Kind::Layer) {
        CLVLayer *layer = parentTarget.layerObject();
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        for (CLVGRecord *record : siblings)
            graphics.push_back(record->gRecordTarget().graphicHandle());
        const ActiveLayerForCommand active(*document, layer);
        // Above and Below are worked out here on the layer's painting order, with index 0 at the
        // back, and sent graphic by graphic. The other commands act on the canvas selection, so it
        // is first replaced by the graphics of the selected rows.
        if (command == Command::Above || command == Command::Below) {
            canvas->selection().clearSelection();
            reorderList(layer->graphics(), graphics, command, false,
                        [document](const std::shared_ptr<CLVGraphic> &graphic, Index to) { document->sendGraphic(graphic, to); });
        } else {
            canvas->selection().clearSelection();
            canvas->selection().selectGraphics(graphics);
            switch (command) {
            case Command::Front:
                sendToFront(*canvas);
                break;
            case Command::Back:
                sendToBack(*canvas);
                break;
            case Command::Forward:
                sendForward(*canvas);
                break;
            case Command::Backward:
                sendBackward(*canvas);
                break;
            case Command::Swap:
                sendReverseOrder(*canvas);
                break;
            // Handled by the branch above; the two cases are here so that the switch names every
            // command.
            case Command::Above:
            case Command::Below:
                break;
            }
        }
    } else if (parentTarget.isGroup()) {
        const std::shared_ptr<CLVGroup> group = CLVGroup::asGroup(parentTarget.graphicHandle());
        std::vector<std::shared_ptr<CLVGraphic>> members;
        for (CLVGRecord *record : siblings)
            members.push_back(record->gRecordTarget().graphicHandle());
        // Stays false when every member is already in its place, and the inspector's rows are then
        // left alone.
        bool moved = false;
        reorderList(group->groupArray(), members, command, false,
                    [&group, &moved](const std::shared_ptr<CLVGraphic> &member, Index to) {
                        group->sendGroupGraphic(member, to);
                        moved = true;
                    });
        // The empty property asks invalidate to rebuild the child rows and not just drop a cached
        // value. It also deselects the rows, which the reselection at the end makes up for.
        if (moved)
            invalidateGRecWithDocument(document, group->graphicLayer(), static_cast<CLVGraphic *>(group.get()), QString(), true);
    } else {
        return;
    }
    // The parent is looked up by its tag path because its own record may have been replaced by the
    // change. If the path leads nowhere, reselectTargets gets null and does nothing.
    reselectTargets(targets, recordWithTagPath(parent->tagPath()));
}

void CLVGInspectorPanel::reselectTargets(const std::vector<const void *> &targets, CLVGRecord *parent)
{
    if (!parent)
        return;
    std::vector<CLVGRecord *> records;
    // The objects may come back on other rows than before, so their rows are searched for by
    // object. selectRecords then replaces the whole selection.
    for (const Index row : parent->childRowsOfObjects({targets.begin(), targets.end()}))
        records.push_back(parent->gPropertyChildAtIndex(row));
    selectRecords(records);
}

void CLVGInspectorPanel::groupGInspectAction()
{
    CLVDocument *document = rootDrawing();
    CanvasContext *canvas = canvasOfDrawing(document);
    const std::vector<CLVGRecord *> rows = selectedRecordsInRowOrder();
    CLVGRecord *first = nullptr;
    // The first real row that has a parent decides whose children are grouped. Selected rows under
    // other parents are left out, as are rows that are not graphics, and fewer than two remaining
    // graphics make no group.
    for (CLVGRecord *row : rows) {
        if (!row->isNullRecord() && row->parentRecord()) {
            first = row;
            break;
        }
    }
    if (!document || !canvas || !first)
        return;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (CLVGRecord *row : rows) {
        if (row->parentRecord() == first->parentRecord() && row->gRecordTarget().graphicObject())
            graphics.push_back(row->gRecordTarget().graphicHandle());
    }
    if (graphics.size() < 2)
        return;
    // The grouping command works on the canvas selection, so anything selected there before must
    // go, or it would be grouped too. The layer stays active until the function returns.
    canvas->selection().clearSelection();
    const ActiveLayerForCommand active(*document, first->parentRecord()->gRecordTarget().layerObject());
    canvas->selection().selectGraphics(graphics);
    groupGraphicsAction(*canvas);
}

void CLVGInspectorPanel::ungroupGInspectAction()
{
    CLVDocument *document = rootDrawing();
    CanvasContext *canvas = canvasOfDrawing(document);
    if (!document || !canvas)
        return;
    // The handles are gathered before the first ungroup, so the second loop does not lean on row
    // records, which a structure change can free. Only groups directly under a layer are taken; a
    // group inside a group is passed over.
    std::vector<std::shared_ptr<CLVGraphic>> groups;
    for (CLVGRecord *row : selectedRecordsInRowOrder()) {
        const CLVGRecord *parent = row->parentRecord();
        if (row->gRecordTarget().isGroup() && parent && parent->gRecordTarget().kind() == CLVGPropertyTarget::Kind::Layer)
            groups.push_back(row->gRecordTarget().graphicHandle());
    }
    for (const std::shared_ptr<CLVGraphic> &group : groups) {
        canvas->selection().clearSelection();
        // The groups may lie on different layers, so each pass makes its own group's layer active
        // and puts the former one back at its end.
        const ActiveLayerForCommand active(*document, group->graphicLayer());
        canvas->selection().selectGraphic(group);
        unGroupGraphicsAction(*canvas);
    }
}

} // namespace velloran
