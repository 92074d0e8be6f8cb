// A connector as a group sees it when the group's geometry changes under it: a connector that is a
// member keeps the ends attached inside the group and drops the others, one end at a time.
// Connector kinds take this role beside CLVGraphic and ConnectionTargetRole and answer it from
// roleFor; callers ask role<ConnectorEndRole>().
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

namespace velloran {

class CLVGraphic;

class ConnectorEndRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("ConnectorEnd");

    // Detaches the end (spot 0 source, 1 destination) attached to the graphic's connection point.
    virtual void unRegisterConnectionToGraphicWithTargetIndex(CLVGraphic &graphic, Index targetIndex, Index spot) = 0;

protected:
    ~ConnectorEndRole() = default;
};

} // namespace velloran
