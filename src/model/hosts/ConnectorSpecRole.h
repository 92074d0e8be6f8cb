// A connector's settings as the connector palette edits them: read, replaced (each attached end
// keeps its spot on its graphic and the ends snap again), and whether the connector turns
// corners, which only orthogonal connectors do.
// Connector kinds take this role beside CLVGraphic and answer it from roleFor; callers ask
// role<ConnectorSpecRole>().
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVConnectorSpec;

class ConnectorSpecRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("ConnectorSpec");

    [[nodiscard]] virtual const CLVConnectorSpec &connectorSpec() const = 0;
    virtual void setConnectorSpec(const CLVConnectorSpec &spec) = 0;
    // Whether the join and its radius apply: orthogonal connectors turn their corners by them.
    [[nodiscard]] virtual bool acceptsOrthogonalJoin() const = 0;

protected:
    ~ConnectorSpecRole() = default;
};

} // namespace velloran
