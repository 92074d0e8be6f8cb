// A connector as the graphics its ends are attached to see it: a target leaving the drawing, and
// a group whose geometry changes under a member connector (which keeps the ends attached inside
// the group and drops the others, one end at a time). Each end dropped is detached where it
// stands, with undo.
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

    // The graphic is leaving the drawing: the first end attached to it (the start before the end)
    // is detached.
    virtual void unRegisterConnectionToGraphic(CLVGraphic &graphic) = 0;
    // Detaches the end (spot 0 source, 1 destination) attached to the graphic's connection point.
    virtual void unRegisterConnectionToGraphicWithTargetIndex(CLVGraphic &graphic, Index targetIndex, Index spot) = 0;

protected:
    ~ConnectorEndRole() = default;
};

} // namespace velloran
