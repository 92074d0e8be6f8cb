// ConnectionMoveLockRole: a graphic that locks the connector ends attached to it while it and
// other graphics are moved together, so that a connector moved with both its ends keeps its shape.
// Connectors take it (CLVConnector and its kinds), groups too (CLVGroup and its kinds), asking
// their members; a graphic that answers none locks nothing.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class ConnectionMoveLockRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ConnectionMoveLock;

    // Locks what moves with the graphics; whether anything was locked.
    [[nodiscard]] virtual bool setMoveConnectionLocksWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) = 0;
    virtual void clearMoveConnectionLocks() = 0;

protected:
    ~ConnectionMoveLockRole() = default;
};

} // namespace velloran
