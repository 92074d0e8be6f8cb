// ConnectionPointsRole: a graphic whose connection points are not the plain bounds points. Every
// graphic can be a connection target: one that answers no role offers the points CLVGraphic
// spaces round its bounds. Paths take it (CLVBezier: points along its segments, and the kinds
// below it: the oval's points round its curve, text-link paths none), text areas (their link
// points under text-link settings), and groups (their members' points numbered one after another).
// Callers ask the graphic itself (CLVGraphic::maxConnectionsForConnectorSpec and its neighbours),
// which hands the question to this role when the graphic answers it.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class CLVConnectorSpec;
class CLVGraphic;

class ConnectionPointsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ConnectionPoints;

    // How many points the connector settings give the graphic.
    [[nodiscard]] virtual Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec) = 0;
    [[nodiscard]] virtual Point pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec) = 0;
    // The point a connector end dropped at the point attaches to; -1 for none, and for the
    // excluded graphic (the connector being attached).
    [[nodiscard]] virtual Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                            const CLVGraphic *excludingGraphic) = 0;
    // The graphic that really owns the point: the graphic itself, or the member of a group.
    [[nodiscard]] virtual CLVGraphic *graphicWithConnectionIndex(Index connectionIndex,
                                                                 const CLVConnectorSpec *connectorSettings) = 0;

protected:
    ~ConnectionPointsRole() = default;
};

} // namespace velloran
