// A connector whose ends lie on graphics that are grouped or ungrouped: while the group stands an
// end holds the group, at the index its point has in the group's numbering; when the group is
// dissolved it holds the member that has the point again. Undo puts recorded targets back.
#include "model/connectors/CLVConnector.h"

#include "model/document/DrawingEditContext.h"
#include "model/group/CLVGroup.h"

namespace velloran {

void CLVConnector::attachConnectorsWithGroup(CLVGraphic *graphic)
{
    CLVGroup *group = CLVGroup::asGroup(graphic);
    // A connector grouped with its graphics keeps holding them inside the group.
    if (!group || group->graphicWithTag(graphicTag()) == this)
        return;
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    for (Index spot = 0; spot < 2; ++spot) {
        if (!connectionTarget_.isAttachedAtSpot(spot) || connectionTarget_.targetGraphicOForSpot(spot).get() == group)
            continue;
        const Index index = group->groupConnectionIndexForGraphicWithGraphicTag(
            connectionTarget_.targetGraphicTagStringForSpot(spot), connectionTarget_.targetIndexForSpot(spot), spec);
        if (index == -1)
            continue;
        connectionTarget_.loadTargetGraphic(group, spot);
        connectionTarget_.setTargetIndex(index, spot);
    }
}

void CLVConnector::regressConnectionWithGroup(CLVGraphic *graphic)
{
    CLVGroup *group = CLVGroup::asGroup(graphic);
    if (!group)
        return;
    const CLVConnectorSpec &spec = connectionTarget_.connectorSpec();
    bool regressed = false;
    for (Index spot = 0; spot < 2; ++spot) {
        if (connectionTarget_.targetGraphicOForSpot(spot).get() != group || !connectionTarget_.isAttachedAtSpot(spot))
            continue;
        ConnectionTargetInfo member = group->targetInfoWithTargetInfo(connectionTarget_.loadTargetInfo(spot), spec);
        member.moveConnectionLock = connectionTarget_.moveConnectionLockForSpot(spot);
        connectionTarget_.setTargetInfo(member, spot);
        regressed = true;
    }
    if (regressed)
        establishConnectorConnections();
}

void CLVConnector::restoreConnectionsToGraphic(CLVGraphic *graphic, const PlistDictionary &connectionTarget,
                                               bool andRegister)
{
    if (!graphic)
        return;
    connectionTarget_.loadPropertyListRepresentation(connectionTarget);
    for (Index spot = 0; spot < 2; ++spot) {
        if (connectionTarget_.isAttachedAtSpot(spot)
            && connectionTarget_.targetGraphicTagStringForSpot(spot) == graphic->graphicTagString())
            connectionTarget_.loadTargetGraphic(graphic, spot);
    }
    if (andRegister)
        establishConnectorConnections();
}

void CLVConnector::restoreConnectionsToGraphicWithTag(std::uint32_t tag, const PlistDictionary &connectionTarget,
                                                      bool andRegister)
{
    if (CLVDocument *document = graphicDocument())
        restoreConnectionsToGraphic(editContextOf(document)->graphicWithTag(tag), connectionTarget, andRegister);
}

} // namespace velloran
