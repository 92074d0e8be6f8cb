// ConnectionRecordsRole: what grouping, ungrouping and their undo ask of a graphic whose
// connections live partly in the graphics it holds. Groups take it (CLVGroup and its kinds),
// passing each request to every member that takes it: when a group is built the connectors
// connected to it re-target to it, when it is dissolved back to the member that holds their
// point, and undo puts recorded connection targets back. Connectors take it too: each end on a
// member re-targets to the group and back. A graphic that answers none keeps its
// connections in its own registry alone, which CLVGraphic looks after.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <optional>

namespace velloran {

class CLVGraphic;

class ConnectionRecordsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ConnectionRecords;

    // The group has just been built: what connects to the graphic re-targets to the group.
    virtual void attachConnectorsWithGroup(CLVGraphic *group) = 0;
    // The group is being dissolved: what connects to the group re-targets to the graphic.
    virtual void regressConnectionWithGroup(CLVGraphic *group) = 0;
    // Undoing a group or an ungroup: the recorded connection target is put back, its end on the
    // graphic (found by its tag in the second form), registering with it when asked.
    virtual void restoreConnectionsToGraphic(CLVGraphic *graphic, const PlistDictionary &connectionTarget,
                                             bool andRegister) = 0;
    virtual void restoreConnectionsToGraphicWithTag(std::uint32_t tag, const PlistDictionary &connectionTarget,
                                                    bool andRegister) = 0;
    // The connector dictionaries the graphic holds, none when it holds none; and putting them back.
    [[nodiscard]] virtual std::optional<PlistArray> connectorDictionaries() const = 0;
    virtual void restoreConnectionsWithConnectorDicts(const PlistArray &connectorDictionaries) = 0;
    // Adds the marks of the connectors attached to the graphics it holds, at any depth, after
    // those of its own (CLVGraphic::connectedMarks).
    virtual void appendHeldConnectedMarks(PlistArray &marks) const = 0;

protected:
    ~ConnectionRecordsRole() = default;
};

} // namespace velloran
