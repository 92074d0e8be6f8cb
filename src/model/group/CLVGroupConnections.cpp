// A group's connection points (its members' points numbered one after another), the group's part
// in keeping connections consistent, and the centre mark passed on to the members.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"

#include <algorithm>

namespace velloran {

namespace {

// Runs the group's form of an operation on a member group, the graphic's own on any other member:
// the graphic's operations of these names do not reach a group's members.
template <class OnGroup, class OnGraphic>
void forEachMemberConnectionOp(const CLVGraphic::GraphicList &members, OnGroup onGroup, OnGraphic onGraphic)
{
    // A snapshot: telling a member may change the list.
    const CLVGraphic::GraphicList snapshot = members;
    // The snapshot also shares ownership, so a member dropped from the group during the loop stays
    // alive until its turn is over.
    for (const std::shared_ptr<CLVGraphic> &member : snapshot) {
        if (CLVGroup *group = CLVGroup::asGroup(member.get()))
            onGroup(*group);
        else
            onGraphic(*member);
    }
}

} // namespace

// --- connection points -------------------------------------------------------------------------------

CLVGroup::ConnectionSlot CLVGroup::connectionSlotForIndex(Index index, const CLVConnectorSpec &connectorSpec) const
{
    // Indexes come from files: a negative one lies below every member's range.
    if (index < 0)
        return {};
    // Walks the members with offset as the number of points before the current one. With counts 4,
    // 0 and 3, index 5 passes the first member (offset becomes 4), passes the empty one and lands
    // in the third, since 5 - 4 is below 3. The slot is {2, 4}, and the member's own index is 1.
    Index offset = 0;
    for (std::size_t m = 0; m < groupArray_.size(); ++m) {
        const Index count = groupArray_[m]->maxConnectionsForConnectorSpec(connectorSpec);
        if (count > 0 && index - offset < count)
            return {Index(m), offset};
        // A negative count is taken as zero. The other methods that number points clamp the same
        // way; if one did not, its indexes would drift from these.
        offset += std::max<Index>(count, 0);
    }
    // An index past the last point gives the default slot, which callers recognise by a member of
    // kNotFound.
    return {};
}

bool CLVGroup::hasConnector() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) { return member->hasConnector(); });
}

// The length of the group's numbering: counts of 4, 0 and 3 give 7, so the valid indexes run from
// 0 to 6.
Index CLVGroup::maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec)
{
    Index total = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        total += std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
    return total;
}

Point CLVGroup::pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec)
{
    // An index without a slot gives a default Point, which does not tell the caller that the index
    // was out of range.
    const ConnectionSlot slot = connectionSlotForIndex(index, connectorSpec);
    if (slot.member == kNotFound)
        return {};
    return groupArray_[std::size_t(slot.member)]->pointForConnectionIndex(index - slot.offset, connectorSpec);
}

CLVGraphic *CLVGroup::graphicWithConnectionIndex(Index connectionIndex, const CLVConnectorSpec *connectorSettings)
{
    if (connectionIndex == -1 || !connectorSettings)
        return nullptr;
    const ConnectionSlot slot = connectionSlotForIndex(connectionIndex, *connectorSettings);
    if (slot.member == kNotFound)
        return nullptr;
    // The member resolves its local index in turn, so with nested groups the answer can lie
    // several levels down. The caller gets a plain pointer and no ownership.
    return groupArray_[std::size_t(slot.member)]->graphicWithConnectionIndex(connectionIndex - slot.offset,
                                                                            connectorSettings);
}

std::optional<std::vector<CLVReportInfo>> CLVGroup::dimensionReport(std::int32_t kind, Index index,
                                                                    const CLVConnectorSpec *connectorSpec)
{
    if (index == -1 || !connectorSpec)
        return std::nullopt;
    const ConnectionSlot slot = connectionSlotForIndex(index, *connectorSpec);
    if (slot.member == kNotFound)
        return std::nullopt;
    // The report is made by the member that owns the point, with the index counted from that
    // member's first point.
    return graphicDimensionReport(*groupArray_[std::size_t(slot.member)], kind, index - slot.offset, connectorSpec);
}

// The reverse of connectionSlotForIndex: with counts 4, 0 and 3, index 1 on the third member
// becomes 5. Direct members are searched by tag string, not those inside member groups, and the
// first match decides. The result is -1 if none matches.
Index CLVGroup::groupConnectionIndexForGraphicWithGraphicTag(const QString &tagString, Index indexOnGraphic,
                                                             const CLVConnectorSpec &connectorSpec)
{
    Index offset = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const Index count = std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
        if (member->graphicTagString() == tagString) {
            // An index the member does not have would name a neighbour's point.
            return indexOnGraphic >= 0 && indexOnGraphic < count ? offset + indexOnGraphic : -1;
        }
        offset += count;
    }
    return -1;
}

Index CLVGroup::connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                            const CLVGraphic *excludingGraphic)
{
    // Excluding the group itself rules out all its points at once; an excluded member is skipped
    // further down.
    if (excludingGraphic == this)
        return -1;
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the half handle width counts as zero, and the snap distance follows
    // from the connector spec alone.
    const double snap = connectorSpec.snapDistanceWithHalfHandleWidth(controller ? controller->graphicHalfHandleWidth() : 0);
    const Rect bounds = hiddenBounds();
    // A cheap rejection before the members are asked. The comparisons are strict: with a left edge
    // at 10 and a snap of 4, x = 6 is rejected and x = 6.5 goes on.
    const bool nearBounds = point.x > bounds.minX() - snap && point.x < bounds.maxX() + snap
        && point.y > bounds.minY() - snap && point.y < bounds.maxY() + snap;
    if (!nearBounds)
        return -1;

    const bool textLink = isGroupTextLinkSpec(connectorSpec);
    Index found = -1;
    // Starting at the snap distance makes it the limit: a point exactly that far away is not
    // taken.
    double nearest = snap;
    Index offset = 0;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const Index count = std::max<Index>(member->maxConnectionsForConnectorSpec(connectorSpec), 0);
        const Index memberOffset = offset;
        // The offset counts every member, skipped ones included.
        offset += count;
        if (member.get() == excludingGraphic || count == 0)
            continue;
        // Text links go by the member under the point, not by distance. Later members overwrite
        // earlier finds, but one that answers -1 leaves the earlier find standing.
        if (textLink) {
            // The top-most qualifying member decides.
            if (member->acceptsTextLink() && roleOf<CLVTextLinkTarget>(member.get()) && member->allowTextLink()
                && member->graphicIsUnderPoint(point)) {
                const Index k = member->connectionIndexNearestPoint(point, connectorSpec, excludingGraphic);
                if (k != -1)
                    found = memberOffset + k;
            }
            continue;
        }
        for (Index j = 0; j < count; ++j) {
            const double distance = distanceBetweenPoints(point, member->pointForConnectionIndex(j, connectorSpec));
            // Equal distances keep the earlier point. With a snap of 5 and distances 5, 3 and 3,
            // the second point is chosen.
            if (distance < nearest) {
                nearest = distance;
                found = memberOffset + j;
            }
        }
    }
    return found;
}

ConnectionTargetInfo CLVGroup::targetInfoWithTargetInfo(const ConnectionTargetInfo &targetInfo,
                                                        const CLVConnectorSpec &connectorSpec) const
{
    // Starting from a copy keeps whatever is not replaced below. If no member covers the index,
    // the graphic is cleared and the index becomes -1, while the tag and tag string still name the
    // former target.
    ConnectionTargetInfo converted = targetInfo;
    const ConnectionSlot slot = connectionSlotForIndex(targetInfo.index, connectorSpec);
    if (slot.member == kNotFound) {
        converted.graphic.reset();
        converted.index = -1;
        return converted;
    }
    // Goes down one level. If the member is itself a group, the converted index still counts
    // through that group's points.
    const std::shared_ptr<CLVGraphic> &member = groupArray_[std::size_t(slot.member)];
    converted.graphic = member;
    converted.index = targetInfo.index - slot.offset;
    converted.graphicTagString = member->graphicTagString();
    converted.graphicTag = member->graphicTag();
    return converted;
}

// --- connection consistency ------------------------------------------------------------------------

void CLVGroup::deleteConnections()
{
    // Members go first, then the group's own connections. The qualified base call below is needed:
    // unqualified, it would call this method again without end.
    forEachMemberConnectionOp(groupArray_, [](CLVGroup &g) { g.deleteConnections(); },
                              [](CLVGraphic &g) { g.deleteConnections(); });
    CLVGraphic::deleteConnections();
}

void CLVGroup::removeConnections()
{
    // Same order as deleteConnections: the members, with member groups taking their whole content
    // along, and then the group itself.
    forEachMemberConnectionOp(groupArray_, [](CLVGroup &g) { g.removeConnections(); },
                              [](CLVGraphic &g) { g.removeConnections(); });
    CLVGraphic::removeConnections();
}

void CLVGroup::snapConnectorEnds()
{
    // The members that keep connections, held while they snap (a snap may change the group's
    // list): a group of plain shapes, as most are, copies no list.
    GraphicList keeping;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->role<ConnectionUpkeepRole>())
            keeping.push_back(member);
    }
    // The role was found when the list was filled, so it is used without a second test. The group
    // adds no snapping of its own.
    for (const std::shared_ptr<CLVGraphic> &member : keeping)
        member->role<ConnectionUpkeepRole>()->snapConnectorEnds();
}

void CLVGroup::cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings)
{
    // The same list of valid tags reaches all levels, and the group's own connections are cleaned
    // after its members'.
    forEachMemberConnectionOp(
        groupArray_, [&](CLVGroup &g) { g.cleanDanglineConnectionsWithValidTagStrings(validTagStrings); },
        [&](CLVGraphic &g) { g.cleanDanglineConnectionsWithValidTagStrings(validTagStrings); });
    CLVGraphic::cleanDanglineConnectionsWithValidTagStrings(validTagStrings);
}

void CLVGroup::changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag,
                                             const QString &newTagString, const std::shared_ptr<CLVGraphic> &newGraphic)
{
    // Members and the group all get the same old and new identity, so a reference held at any
    // depth is changed in one call.
    forEachMemberConnectionOp(
        groupArray_, [&](CLVGroup &g) { g.changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic); },
        [&](CLVGraphic &g) { g.changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic); });
    CLVGraphic::changeReferencesWithTagString(oldTagString, newTag, newTagString, newGraphic);
}

bool CLVGroup::requiresConnectionCheck() const
{
    // The group's own answer comes first and can save the walk over the members. Member groups are
    // asked through the group's form, because the graphic's form would not look at their members.
    if (CLVGraphic::requiresConnectionCheck())
        return true;
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) {
        const CLVGroup *group = asGroup(member.get());
        return group ? group->requiresConnectionCheck() : member->requiresConnectionCheck();
    });
}

// --- centre mark ---------------------------------------------------------------------------------------

bool CLVGroup::acceptsMarkCenter() const
{
    // One accepting member is enough, so an empty group does not accept the centre mark.
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) { return member->acceptsMarkCenter(); });
}

bool CLVGroup::markCenter() const
{
    // On as soon as one accepting member has it on, so a mixed group reads as on. The setting of a
    // member that does not accept the mark is ignored.
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) {
        if (!member->acceptsMarkCenter())
            return false;
        const CLVGroup *group = asGroup(member.get());
        return group ? group->markCenter() : member->markCenter();
    });
}

void CLVGroup::setMarkCenter(bool flag)
{
    // Members that do not accept the mark keep their setting. In a mixed group, passing false
    // switches off all accepting members, after which markCenter answers false.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!member->acceptsMarkCenter())
            continue;
        if (CLVGroup *group = asGroup(member.get()))
            group->setMarkCenter(flag);
        else
            member->setMarkCenter(flag);
    }
}

void CLVGroup::drawMarkCenter()
{
    // Asks each accepting member to draw and does not look at markCenter here.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->acceptsMarkCenter())
            member->drawMarkCenter();
    }
}

} // namespace velloran
