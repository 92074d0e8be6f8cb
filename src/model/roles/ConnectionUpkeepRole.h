// ConnectionUpkeepRole: a graphic that is or holds connectors, which the drawing keeps attached
// to what they join: after reading (each connector finds its end graphics in the layer), after a
// paste or a duplicate (the ends snap onto their graphics' points) and when links are made
// consistent. Connectors take it (CLVConnector and every kind below it); groups (CLVGroup and its
// kinds) answer for their members, passing each request to every member that takes it. A graphic
// that answers none holds no connector and has nothing to keep.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVLayer;
class ConnectionRepairCandidates;

class ConnectionUpkeepRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ConnectionUpkeep;

    // Whether the graphic is a connector or holds one at any depth.
    [[nodiscard]] virtual bool hasConnector() const = 0;
    // Each attached, unlocked end moves onto its graphic's connection point.
    virtual void snapConnectorEnds() = 0;
    // After reading: each end finds its graphic in the layer by tag string, or is detached.
    virtual void registerConnectorWithLayer(CLVLayer *layer) = 0;
    // After links are restored: what the graphic holds agrees with its connections again; an end
    // whose graphic has no point where it stands moves onto one of the candidates around it.
    virtual void makeConnectionsConsistent(ConnectionRepairCandidates &candidates) = 0;

protected:
    ~ConnectionUpkeepRole() = default;
};

} // namespace velloran
