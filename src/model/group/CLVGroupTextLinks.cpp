// A group's part in text links (it takes part in chains through the members that hold text) and
// in text flowing around graphics, which it passes on to its members.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "model/graphic/CLVConnectorSpec.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"

#include <algorithm>

namespace velloran {

namespace {

// Deep enough for any drawing; a tree deeper than this (or a member list that loops) is cut off.
constexpr int kMaxConnectedGraphicsDepth = 64;

// The member as a text-link target when it takes part in links at all.
CLVTextLinkTarget *acceptingTextLinkTarget(CLVGraphic &member)
{
    return member.acceptsTextLink() ? member.role<CLVTextLinkTarget>() : nullptr;
}

// The member as a text-link target when it takes links now.
CLVTextLinkTarget *allowingTextLinkTarget(CLVGraphic &member)
{
    // Both conditions must hold: a member that could take part but has its links switched off
    // gives null here, though acceptingTextLinkTarget still returns it.
    CLVTextLinkTarget *target = acceptingTextLinkTarget(member);
    return target && member.allowTextLink() ? target : nullptr;
}

FlowAroundRole *flowAroundMember(CLVGraphic &member)
{
    // The role lookup may still come back null for a member that accepts flow-around, so callers
    // test the pointer.
    return member.acceptsFlowAround() ? member.role<FlowAroundRole>() : nullptr;
}

// Appends in order and compares by pointer identity, including against what this call has just
// added: a result of A, B with graphics B, C, C becomes A, B, C. The search is linear, which makes
// the cost grow with the product of both lists.
void appendConnectedOnce(CLVGraphic::GraphicList &result, const CLVGraphic::GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (std::find(result.begin(), result.end(), graphic) == result.end())
            result.push_back(graphic);
    }
}

void collectMemberConnectedGraphics(const CLVGraphic::GraphicList &members, CLVGraphic::GraphicList &result, int depth)
{
    // The caller starts at depth 0, so member lists at depths 0 to 63 are read and the one at 64
    // is not.
    if (depth >= kMaxConnectedGraphicsDepth)
        return;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        // A nested group is asked for its own connected graphics first, like any other member; the
        // recursion below then adds what its members are connected to.
        appendConnectedOnce(result, member->connectedGraphics());
        if (const CLVGroup *group = CLVGroup::asGroup(member.get()))
            collectMemberConnectedGraphics(group->groupArray(), result, depth + 1);
    }
}

} // namespace

// --- the cache of active text-link targets --------------------------------------------------------------

CLVGraphic::GraphicList CLVGroup::treeConnectedGraphics() const
{
    // Stands in for the group's own list of connected graphics (its registry, then its members'
    // at any depth, each once).
    GraphicList result;
    appendConnectedOnce(result, connectedGraphics());
    collectMemberConnectedGraphics(groupArray_, result, 0);
    return result;
}

// Tells whether the cached list can be used as it stands. It changes nothing, and it asks nested
// groups the same question, so a stale group at any depth makes every group around it stale too.
bool CLVGroup::textLinkTargetsCurrent() const
{
    // The flag is cleared by the membership operations; comparing the members with those the
    // cache was built from also catches every other way the list (or a nested group's) changes.
    if (!cachedActiveTextLinkTargetsValid_ || textLinkTargetsMembers_.size() != groupArray_.size())
        return false;
    for (std::size_t m = 0; m < groupArray_.size(); ++m) {
        const std::shared_ptr<CLVGraphic> &member = groupArray_[m];
        // The remembered members are weak, so one that has been destroyed locks to null and cannot
        // be mistaken for a new graphic at the same address. Position counts as well: two swapped
        // members fail the test, since the target order follows the member order.
        if (textLinkTargetsMembers_[m].lock() != member)
            return false;
        if (const CLVGroup *group = asGroup(member.get())) {
            // A nested group may have been rebuilt through a direct call and look current again.
            // Its build count gives that away: if this cache noted 3 and the nested group is now
            // at 4, the targets copied from it are out of date.
            if (!group->textLinkTargetsCurrent() || group->textLinkTargetsBuilds_ != textLinkTargetsMemberBuilds_[m])
                return false;
        }
    }
    return true;
}

// Asks the members afresh and joins their answers in member order, without removing duplicates.
// Although the method is const, a nested group asked here may rebuild its own cache; this group's
// cache is left alone.
CLVGraphic::GraphicList CLVGroup::collectActiveTextLinkTargets() const
{
    GraphicList targets;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (CLVTextLinkTarget *target = acceptingTextLinkTarget(*member)) {
            const GraphicList memberTargets = target->activeTextLinkTargets();
            targets.insert(targets.end(), memberTargets.begin(), memberTargets.end());
        }
    }
    return targets;
}

void CLVGroup::rebuildCachedActiveTextLinkTargets()
{
    // Members first: building them (nested groups) moves their build counts on.
    const GraphicList targets = collectActiveTextLinkTargets();
    // Held weakly, so the cache never keeps a removed graphic alive; readers must lock each entry.
    activeTextLinkTargets_.assign(targets.begin(), targets.end());
    textLinkTargetsMembers_.assign(groupArray_.begin(), groupArray_.end());
    // Runs parallel to the remembered members, one entry per member. The 0 for a member that is
    // not a group only keeps the positions aligned, because textLinkTargetsCurrent compares counts
    // for groups alone.
    textLinkTargetsMemberBuilds_.clear();
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const CLVGroup *group = asGroup(member.get());
        textLinkTargetsMemberBuilds_.push_back(group ? group->textLinkTargetsBuilds_ : 0);
    }
    // The new count is what tells an enclosing group that the targets it took from this one are
    // old. Without it, a group rebuilt on its own would leave its parents with a stale list that
    // looks current.
    ++textLinkTargetsBuilds_;
    cachedActiveTextLinkTargetsValid_ = true;
}

// Rebuilds only when needed, then hands out owning pointers, so the targets stay alive for as long
// as the caller keeps the list. Targets that have died since the build are passed over.
CLVGraphic::GraphicList CLVGroup::activeTextLinkTargets()
{
    if (!textLinkTargetsCurrent())
        rebuildCachedActiveTextLinkTargets();
    GraphicList targets;
    for (const std::weak_ptr<CLVGraphic> &weak : activeTextLinkTargets_) {
        if (std::shared_ptr<CLVGraphic> target = weak.lock())
            targets.push_back(std::move(target));
    }
    return targets;
}

// --- text links ------------------------------------------------------------------------------------------

bool CLVGroup::acceptsTextLink() const
{
    // One member that takes part is enough; an empty group does not take part.
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) { return member->acceptsTextLink(); });
}

bool CLVGroup::allowTextLink() const
{
    // A const method cannot store a rebuilt list, so a stale cache leads to a fresh collection
    // that is used once and dropped. With a current cache, at least one target must still be
    // alive.
    if (textLinkTargetsCurrent())
        return std::any_of(activeTextLinkTargets_.begin(), activeTextLinkTargets_.end(),
                           [](const auto &weak) { return !weak.expired(); });
    return !collectActiveTextLinkTargets().empty();
}

void CLVGroup::setAllowTextLink(bool flag)
{
    // The flag goes to the members that accept links, not just to those that allow them now;
    // otherwise a member once switched off could never be switched on again through the group.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (CLVTextLinkTarget *target = acceptingTextLinkTarget(*member))
            target->setAllowTextLink(flag);
    }
    // The list of active targets can change although no member was added or removed, which the
    // comparison in textLinkTargetsCurrent would not notice, so the cache has to be dropped by
    // hand.
    invalidateTextLinkTargets();
}

// Undo calls this same method with the flags exchanged, and that call registers the opposite step,
// which gives redo. A change made with (true, false) is undone by (false, true).
void CLVGroup::swapWithUndoAllowTextLink(bool newFlag, bool oldFlag)
{
    GraphicViewHost *view = graphicView();
    // The area is marked before the change and again after it, because the selected bounds may
    // differ between the two. The bounds are declared invalid in between so that the second
    // request does not reuse the old rectangle.
    if (view)
        view->setNeedsDisplayInRect(selectedBounds());
    setAllowTextLink(newFlag);
    registerGroupUndo([newFlag, oldFlag](CLVGroup &group) { group.swapWithUndoAllowTextLink(oldFlag, newFlag); });
    setSelectedBoundsValid(false);
    if (view)
        view->setNeedsDisplayInRect(selectedBounds());
}

namespace {

// The first answer of the members that take part in links, top (last) member first.
template <class Ask>
CLVGraphic *topMemberLinkTarget(const CLVGraphic::GraphicList &members, Ask ask)
{
    // A snapshot: the member answers while the group's list may change.
    const CLVGraphic::GraphicList snapshot = members;
    // Walks backwards and stops at the first member that returns a graphic; a member without the
    // role, or one that answers null, lets the search go on to the member below it.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (CLVTextLinkTarget *target = acceptingTextLinkTarget(**it))
            if (CLVGraphic *found = ask(*target))
                return found;
    }
    return nullptr;
}

} // namespace

CLVGraphic *CLVGroup::preTextLinkTargetForPoint(Point point, CLVGraphic *source)
{
    // The group as a whole must have a live target before any member is asked. The members
    // searched afterwards are those that accept links, and each decides for itself what it
    // answers.
    if (!allowTextLink())
        return nullptr;
    return topMemberLinkTarget(groupArray_, [&](CLVTextLinkTarget &t) { return t.preTextLinkTargetForPoint(point, source); });
}

CLVGraphic *CLVGroup::postTextLinkTargetForPoint(Point point, CLVGraphic *destination)
{
    if (!allowTextLink())
        return nullptr;
    return topMemberLinkTarget(groupArray_,
                               [&](CLVTextLinkTarget &t) { return t.postTextLinkTargetForPoint(point, destination); });
}

namespace {

// The later (higher) member that answers wins; -1 when none does.
template <class Ask>
Index topMemberLinkIndex(const CLVGraphic::GraphicList &members, const CLVConnectorSpec &connectorSpec, Ask ask)
{
    // The numbering used below is the one for text links, so any other kind of connector gets the
    // answer for no connection.
    if (!isGroupTextLinkSpec(connectorSpec))
        return -1;
    // A member's own index becomes a group index by adding the connections of all members before
    // it. With counts 2, 0 and 3 the offsets are 0, 2 and 2, so index 1 of the third member is
    // index 3 of the group.
    Index result = -1;
    Index offset = 0;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        // A negative count is taken as 0, since adding it would pull the offsets of all later
        // members back into ranges already used.
        const Index count = std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
        if (count > 0) {
            if (CLVTextLinkTarget *target = allowingTextLinkTarget(*member)) {
                const Index index = ask(*target);
                if (index != -1)
                    result = offset + index;
            }
        }
        // Advances for members that do not allow links as well, so switching one member's links
        // off does not renumber the connections of those after it.
        offset += count;
    }
    return result;
}

} // namespace

// The member answers in its own numbering, and the helper turns that into the group's. A nested
// group does the same one level down, so the offsets add up through the levels.
Index CLVGroup::inLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec)
{
    return topMemberLinkIndex(groupArray_, connectorSpec, [&](CLVTextLinkTarget &target) {
        return target.inLinkConnectionIndexForPoint(point, connectorSpec);
    });
}

Index CLVGroup::outLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec)
{
    return topMemberLinkIndex(groupArray_, connectorSpec, [&](CLVTextLinkTarget &target) {
        return target.outLinkConnectionIndexForPoint(point, connectorSpec);
    });
}

// Finds the member that owns the connection at one end of the link and passes the question on in
// that member's terms. If the member is a group, it resolves the end again the same way. Null
// comes back for other connector kinds, an end without an index, an index no member owns, or a
// member without the role.
CLVGraphic *CLVGroup::resolveTextLinkEnd(const ConnectionTargetEnds &target, Index spot, bool pre)
{
    const CLVConnectorSpec &connectorSpec = target.connectorSpec;
    const Index index = target.targetIndexForSpot(spot);
    if (!isGroupTextLinkSpec(connectorSpec) || index == -1)
        return nullptr;
    const ConnectionSlot slot = connectionSlotForIndex(index, connectorSpec);
    if (slot.member == kNotFound)
        return nullptr;
    // Held: the member answers while the group's list may change under it.
    const std::shared_ptr<CLVGraphic> member = groupArray_[std::size_t(slot.member)];
    auto *memberTarget = roleOf<CLVTextLinkTarget>(member.get());
    if (!memberTarget)
        return nullptr;
    // Works on a copy so that the caller's ends stay as they were. Only the end named by spot is
    // rewritten for the member; the other end is passed through unchanged.
    ConnectionTargetEnds memberEnds = target;
    memberEnds.setTargetInfo(targetInfoWithTargetInfo(target.loadTargetInfo(spot), connectorSpec), spot);
    return pre ? memberTarget->preLinkTextWithConnectionTarget(memberEnds)
               : memberTarget->postLinkTextWithConnectionTarget(memberEnds);
}

CLVGraphic *CLVGroup::preLinkTextWithConnectionTarget(const ConnectionTargetEnds &target)
{
    // The text before the link is asked for by way of the destination end, and
    // postLinkTextWithConnectionTarget uses the source end. The spot and the flag must be changed
    // together.
    return resolveTextLinkEnd(target, ConnectionTargetEnds::kDestinationSpot, true);
}

CLVGraphic *CLVGroup::postLinkTextWithConnectionTarget(const ConnectionTargetEnds &target)
{
    return resolveTextLinkEnd(target, ConnectionTargetEnds::kSourceSpot, false);
}

void CLVGroup::drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw, Rect *handleRect)
{
    // The caller gives only an index, so a text-link spec is built here to select the numbering in
    // which that index is looked up.
    CLVConnectorSpec textLinkSettings;
    textLinkSettings.setConnectorResolution(CLVConnectorSpec::kTextLinkResolution);
    const ConnectionSlot slot = connectionSlotForIndex(connectionIndex, textLinkSettings);
    if (slot.member == kNotFound)
        return;
    // The member expects its own numbering, so the offset of its slot is taken off: group index 3
    // in a slot that starts at 2 is the member's connection 1.
    if (auto *target = roleOf<CLVTextLinkTarget>(groupArray_[std::size_t(slot.member)].get()))
        target->drawLinkTargetBoxInView(view, connectionIndex - slot.offset, draw, handleRect);
}

double CLVGroup::editingBoxLineWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() / 2 : 0;
}

CLVGraphic::GraphicList CLVGroup::linkedTextConnectors()
{
    GraphicList paths;
    // Reads the whole tree, so links attached to members of nested groups are found too, each
    // once.
    for (const std::shared_ptr<CLVGraphic> &graphic : treeConnectedGraphics()) {
        if (isGroupTextLinkPath(*graphic))
            paths.push_back(graphic);
    }
    return paths;
}

// Adds two entries per complete link, destination before source, and keeps repeats: links from A
// to B and from B to C give B, A, C, B. A link with only one resolved end adds nothing.
CLVGraphic::GraphicList CLVGroup::linkedTextObjects()
{
    GraphicList objects;
    for (const std::shared_ptr<CLVGraphic> &path : linkedTextConnectors()) {
        const auto *connector = roleOf<ConnectionTargetRole>(path.get());
        if (!connector)
            continue;
        const ConnectionTargetEnds ends = connector->connectionTargetEnds();
        // The graphic recorded at an end may be a group, with the index counting through its
        // members, so the owner of that connection is looked up. The result is null when the end
        // is open, no owner is found, or the owner is not held by a shared pointer.
        const auto endGraphic = [&ends](Index spot) -> std::shared_ptr<CLVGraphic> {
            const Index index = ends.targetIndexForSpot(spot);
            const std::shared_ptr<CLVGraphic> graphic = ends.targetGraphicForSpot(spot);
            if (index == -1 || !graphic)
                return nullptr;
            CLVGraphic *owner = graphic->graphicWithConnectionIndex(index, &ends.connectorSpec);
            return owner ? owner->weak_from_this().lock() : nullptr;
        };
        // A link with an open destination could not give a pair anyway; leaving early saves
        // resolving its source.
        if (ends.targetIndexForSpot(ConnectionTargetEnds::kDestinationSpot) == -1)
            continue;
        const std::shared_ptr<CLVGraphic> source = endGraphic(ConnectionTargetEnds::kSourceSpot);
        const std::shared_ptr<CLVGraphic> destination = endGraphic(ConnectionTargetEnds::kDestinationSpot);
        if (source && destination) {
            objects.push_back(destination);
            objects.push_back(source);
        }
    }
    return objects;
}

// Takes out the link paths that are members of this group, then lets the remaining members do the
// same for theirs. If nothing in the tree is connected to a link path, the member list is not
// touched.
void CLVGroup::removeTextLinkedConnectors()
{
    const GraphicList connected = treeConnectedGraphics();
    if (std::none_of(connected.begin(), connected.end(), [](const auto &g) { return isGroupTextLinkPath(*g); }))
        return;
    // From the top down, so that a removal never moves a member still to be looked at.
    for (Index index = memberCount() - 1; index >= 0; --index) {
        // The bound is checked again because one removal may take out more than one member. If
        // removing index 4 of five leaves three, index 3 is passed over and the walk goes on at 2.
        if (index < memberCount() && isGroupTextLinkPath(*groupArray_[std::size_t(index)]))
            groupRemoveGraphicAtIndex(index);
    }
    // Copied after the removals, so the removed paths are not visited, and the loop keeps both its
    // place and its members if the group's list changes during the calls.
    const GraphicList remaining = groupArray_;
    for (const std::shared_ptr<CLVGraphic> &member : remaining) {
        if (CLVTextLinkTarget *target = acceptingTextLinkTarget(*member))
            target->removeTextLinkedConnectors();
    }
}

// --- flow-around ---------------------------------------------------------------------------------------------

bool CLVGroup::acceptsFlowAround() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) { return member->acceptsFlowAround(); });
}

// Mixed members count as on: one member with flow-around switched on is enough, while
// setFlowAround gives all members that accept it the same value.
bool CLVGroup::flowAround() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) {
        const FlowAroundRole *flow = flowAroundMember(*member);
        return flow && flow->flowAround();
    });
}

void CLVGroup::setFlowAround(bool flag)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (FlowAroundRole *flow = flowAroundMember(*member))
            flow->setFlowAround(flag);
    }
}

void CLVGroup::swapWithUndoFLowAround(bool newFlag, bool oldFlag)
{
    setFlowAround(newFlag);
    // The step is recorded with the flags exchanged, so running it records the way back again.
    registerGroupUndo([newFlag, oldFlag](CLVGroup &group) { group.swapWithUndoFLowAround(oldFlag, newFlag); });
    if (GraphicViewHost *view = graphicView())
        view->setNeedsDisplayInRect(selectedBounds());
}

void CLVGroup::setNeedsReflow(bool)
{
    // Whatever the flag: a group is told to reflow because something its text flows around moved.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!member->acceptsFlowAround())
            continue;
        // A group is tested for first and passes the call down to its own members; only a member
        // that is not a group is asked for its text area.
        if (CLVGroup *group = asGroup(member.get()))
            group->setNeedsReflow(true);
        else if (auto *text = roleOf<TextAreaRole>(member.get()))
            text->setNeedsReflow(true);
    }
}

void CLVGroup::flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag)
{
    // The group puts forward its member list rather than itself, so text flows around the single
    // members and not around the group's rectangle.
    flowAroundGraphicsInList(graphics, groupArray_, frontOfGraphicTag, bounds);
}

} // namespace velloran
