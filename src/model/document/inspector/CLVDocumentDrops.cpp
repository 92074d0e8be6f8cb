// Drops in the graphic inspector's tree: layers, graphics and group members moved along tag
// trees. A tag tree names an item by the tag strings from the document down to it; a target's
// last element is instead an inspector position, counted from the top of the painting order.

#include "model/document/CLVDocument.h"

#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

namespace {

using DropTagTree = std::vector<QString>;

// The inspector position at the end of a target; -1 (and anything below) counts as 0.
Index inspectorDropPosition(const QString &text)
{
    // Text that is not a number converts to 0, so it too means the top of the list.
    return std::max<Index>(0, text.trimmed().toLongLong());
}

// A group found in a layer, with the group that holds it (none at the top of the layer).
struct DropGroupPlace {
    std::shared_ptr<CLVGroup> group;
    // Kept so that a group emptied by a drop can be taken out of the group around it.
    std::shared_ptr<CLVGroup> holder;
};

// Walks the layer's groups without recursion, so that deep nesting cannot exhaust the stack.
DropGroupPlace findDropGroup(const CLVLayer &layer, const QString &tagString)
{
    // A queue of groups still to look at: those at the top of the layer go in first and inner
    // groups join at the end, so a shallower group is found before a deeper one.
    std::vector<DropGroupPlace> pending;
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics()) {
        if (auto group = CLVGroup::asGroup(graphic))
            pending.push_back({group, nullptr});
    }
    while (!pending.empty()) {
        // A copy, because the erase and the later push_back calls invalidate references into the
        // vector.
        const DropGroupPlace place = pending.front();
        pending.erase(pending.begin());
        if (place.group->graphicTagString() == tagString)
            return place;
        for (const std::shared_ptr<CLVGraphic> &member : place.group->groupArray()) {
            if (auto inner = CLVGroup::asGroup(member))
                pending.push_back({inner, place.group});
        }
    }
    return {};
}

// Looks only at the given list, not inside groups, and passes over null entries.
std::shared_ptr<CLVGraphic> findDropGraphic(const CLVDocument::GraphicList &graphics, const QString &tagString)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic && graphic->graphicTagString() == tagString)
            return graphic;
    }
    return nullptr;
}

// Compares addresses rather than tags; kNotFound when the graphic is not a direct member.
Index indexOfDropMember(const CLVGroup &group, const CLVGraphic *member)
{
    const auto &members = group.groupArray();
    const auto found = std::find_if(members.begin(), members.end(),
                                    [member](const std::shared_ptr<CLVGraphic> &each) { return each.get() == member; });
    return found == members.end() ? kNotFound : Index(found - members.begin());
}

// A group may not go into itself or into one of its own members: that would make a cycle.
bool dropMakesCycle(CLVGraphic &moving, CLVGroup &destination)
{
    if (&moving == &destination)
        return true;
    // The tag search finds a destination nested inside the moving graphic; a hit counts only when
    // the moving graphic is itself a group.
    return moving.graphicWithTagString(destination.graphicTagString()) != nullptr
           && CLVGroup::asGroup(&moving) != nullptr;
}

} // namespace

// The lengths of the two trees choose the case: 2 entries name a layer, 3 a graphic on a layer, 4
// or more a member of a group. Inspector positions count from the top while graphics are stored
// from the bottom, so for graphics and members the index is count minus position. Layers use the
// position as it stands.
bool CLVDocument::performDropTagTree(const DropTagTree &dragged, const DropTagTree &target)
{
    const QString documentTag = getDocumentTagString();
    // Both trees must start at this document, so rows dragged from another drawing are refused.
    if (dragged.empty() || target.empty() || dragged.front() != documentTag || target.front() != documentTag)
        return false;
    const std::size_t a = dragged.size();
    const std::size_t b = target.size();
    const auto layerByTag = [this](const QString &tag) -> CLVLayer * {
        for (const std::shared_ptr<CLVLayer> &layer : layers_) {
            if (layer->getLayerTagString() == tag)
                return layer.get();
        }
        return nullptr;
    };

    if (a == 2 && b == 2) {
        if (layers_.size() < 2)
            return false;
        CLVLayer *moving = layerByTag(dragged[1]);
        if (!moving)
            return false;
        // A position beyond the count, which the inspector never sends, puts the layer last
        // rather than dropping it from the list.
        const Index count = Index(layers_.size());
        const Index position = std::min(inspectorDropPosition(target[1]), count);
        LayerList reordered;
        std::shared_ptr<CLVLayer> movingHandle;
        for (const std::shared_ptr<CLVLayer> &layer : layers_) {
            if (layer.get() == moving)
                movingHandle = layer;
        }
        // The position is a gap in the old order, and the loop runs one step past the last layer
        // so that the gap at the end is reached. With layers A, B, C and A dropped at 2, step 0
        // skips A, step 1 adds B, and step 2 adds A and then C, giving B, A, C.
        for (Index i = 0; i <= count; ++i) {
            if (i == position)
                reordered.push_back(movingHandle);
            if (i < count && layers_[std::size_t(i)].get() != moving)
                reordered.push_back(layers_[std::size_t(i)]);
        }
        swapWithUndoNewLayers(reordered, layers_);
        return true;
    }

    if (a == 3 && b == 3) {
        CLVLayer *from = layerByTag(dragged[1]);
        CLVLayer *to = layerByTag(target[1]);
        const std::shared_ptr<CLVGraphic> graphic = from ? findDropGraphic(from->graphics(), dragged[2]) : nullptr;
        if (!to || !graphic)
            return false;
        const Index position = inspectorDropPosition(target[2]);
        // The target layer does not hold the graphic yet, so the index needs no correction for the
        // place it leaves.
        if (from != to) {
            moveGraphic(graphic, to, Index(to->graphics().size()) - position);
            return true;
        }
        // The graphic is still counted here, so an index above its old place drops by one. With 5
        // graphics and position 1 the index is 4; a graphic now at 2 goes to 3, which leaves one
        // graphic above it.
        Index index = Index(to->graphics().size()) - position;
        if (graphic->graphicLayerIndex() < index)
            --index;
        if (to == activeLayer_) {
            sendGraphic(graphic, index);
            return true;
        }
        // The target layer is made active just for the move. The states are recorded before that,
        // so that the same record can put them back both at the end of this drop and on undo.
        const PlistArray record = recordLayerStates(layers_);
        undoManager_.registerUndo(this, [this, record] { setValuesForLayersWithRecordArray(record); });
        setActiveLayer(to);
        sendGraphic(graphic, index);
        setValuesForLayersWithRecordArray(record);
        return true;
    }

    // This case must stay ahead of the group-to-group one. There, a sole member moved within its
    // own group would count as having emptied it, and the group would be removed together with the
    // member.
    if (a >= 4 && a == b && dragged[a - 2] == target[a - 2]) {
        // A member reordered inside its group.
        CLVLayer *layer = layerByTag(dragged[1]);
        const DropGroupPlace place = layer ? findDropGroup(*layer, target[a - 2]) : DropGroupPlace();
        const std::shared_ptr<CLVGraphic> member =
            place.group ? findDropGraphic(place.group->groupArray(), dragged[a - 1]) : nullptr;
        if (member) {
            const Index count = Index(place.group->groupArray().size());
            // As on a layer, the member's own place is still counted: with 4 members and position
            // 1 the index is 3, and a member now at 0 is sent to 2.
            Index index = count - inspectorDropPosition(target[a - 1]);
            if (indexOfDropMember(*place.group, member.get()) < index)
                --index;
            place.group->sendGroupGraphic(member, index);
        }
        return true;
    }

    if (a >= 4 && b == 3) {
        // A member taken out of its group onto a layer.
        CLVLayer *from = layerByTag(dragged[1]);
        CLVLayer *to = layerByTag(target[1]);
        const DropGroupPlace place = from ? findDropGroup(*from, dragged[a - 2]) : DropGroupPlace();
        const std::shared_ptr<CLVGraphic> member =
            place.group ? findDropGraphic(place.group->groupArray(), dragged[a - 1]) : nullptr;
        if (!to || !member)
            return false;
        // Read before the removal, while a count of 1 still means that this member is the last.
        const bool lastMember = place.group->groupArray().size() == 1;
        place.group->groupRemoveGraphicAtIndex(indexOfDropMember(*place.group, member.get()));
        // The dropped position was counted with the group still in the list, so the member is
        // placed first and the emptied group is removed only afterwards. The local shared pointer
        // keeps the member alive while nothing else holds it.
        placeGraphic(member, to, Index(to->graphics().size()) - inspectorDropPosition(target[2]), from);
        if (lastMember)
            removeEmptyDropGroup(place.group, place.holder);
        return true;
    }

    if (a == 3 && b >= 4) {
        // A graphic of a layer put into a group.
        CLVLayer *from = layerByTag(dragged[1]);
        CLVLayer *to = layerByTag(target[1]);
        const std::shared_ptr<CLVGraphic> graphic = from ? findDropGraphic(from->graphics(), dragged[2]) : nullptr;
        const DropGroupPlace place = to ? findDropGroup(*to, target[b - 2]) : DropGroupPlace();
        // All refusals come before the first change, so a drop that is turned down leaves the
        // layer and the group as they were.
        if (!graphic || !place.group || dropMakesCycle(*graphic, *place.group))
            return false;
        const Index count = Index(place.group->groupArray().size());
        removeGraphic(graphic);
        place.group->groupInsertGraphic(graphic, count - inspectorDropPosition(target[b - 1]));
        return true;
    }

    // A member moved from one group to another.
    if (a < 3 || b < 3)
        return false;
    // Only trees of 4 or more entries on both sides get this far, as the shorter combinations have
    // returned above.
    CLVLayer *from = layerByTag(dragged[1]);
    CLVLayer *to = layerByTag(target[1]);
    const DropGroupPlace source = from && a >= 4 ? findDropGroup(*from, dragged[a - 2]) : DropGroupPlace();
    const DropGroupPlace destination = to && b >= 4 ? findDropGroup(*to, target[b - 2]) : DropGroupPlace();
    const std::shared_ptr<CLVGraphic> member =
        source.group ? findDropGraphic(source.group->groupArray(), dragged[a - 1]) : nullptr;
    if (!member || !destination.group || dropMakesCycle(*member, *destination.group))
        return false;
    // Counted before the member goes in, so it is the size the dropped position refers to: with 3
    // members, position 0 gives index 3, the top.
    const Index count = Index(destination.group->groupArray().size());
    const bool lastMember = source.group->groupArray().size() == 1;
    source.group->groupRemoveGraphicAtIndex(indexOfDropMember(*source.group, member.get()));
    destination.group->groupInsertGraphic(member, count - inspectorDropPosition(target[b - 1]));
    if (lastMember)
        removeEmptyDropGroup(source.group, source.holder);
    return true;
}

// Places a graphic that comes without a dragged tree. The target needs at least the drawing, a
// layer and a position; anything longer names a group in its last entry but one.
bool CLVDocument::performDropGraphic(const std::shared_ptr<CLVGraphic> &graphic, const DropTagTree &target)
{
    if (!graphic || target.size() < 3 || target.front() != getDocumentTagString())
        return false;
    CLVLayer *layer = nullptr;
    for (const std::shared_ptr<CLVLayer> &each : layers_) {
        if (each->getLayerTagString() == target[1])
            layer = each.get();
        if (layer)
            break;
    }
    if (!layer)
        return false;
    const Index position = inspectorDropPosition(target.back());
    if (target.size() == 3) {
        // The graphic is new to the layer, so no place of its own has to be allowed for.
        const Index index = Index(layer->graphics().size()) - position;
        if (layer == activeLayer_) {
            insertGraphic(graphic, index);
            return true;
        }
        // The same record and restore as for a move within a layer that is not active.
        const PlistArray record = recordLayerStates(layers_);
        undoManager_.registerUndo(this, [this, record] { setValuesForLayersWithRecordArray(record); });
        setActiveLayer(layer);
        insertGraphic(graphic, index);
        setValuesForLayersWithRecordArray(record);
        return true;
    }
    const DropGroupPlace place = findDropGroup(*layer, target[target.size() - 2]);
    if (!place.group || dropMakesCycle(*graphic, *place.group))
        return false;
    // Tagged before it goes in, so that later tag trees can name it as a member.
    createTagForGraphic(*graphic);
    place.group->groupInsertGraphic(graphic, Index(place.group->groupArray().size()) - position);
    return true;
}

// A group at the top of its layer is removed through the document, a nested one through its
// holder. It works on one level only and does not go on to the holder.
void CLVDocument::removeEmptyDropGroup(const std::shared_ptr<CLVGroup> &group, const std::shared_ptr<CLVGroup> &holder)
{
    if (!holder) {
        removeGraphic(group);
        return;
    }
    const Index index = indexOfDropMember(*holder, group.get());
    if (index != kNotFound)
        holder->groupRemoveGraphicAtIndex(index);
}

} // namespace velloran
