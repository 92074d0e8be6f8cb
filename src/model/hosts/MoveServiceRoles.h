// What a group needs, when it moves, of services built above the graphic core: walls that join
// their ends to mating walls, the grid pair's snap switches, and the window controller's hold-off
// of palette resynchronisation. Each is a role that the implementing class takes beside the
// interface the core already holds (CLVGraphic, GridPairHost, DocumentControllerHost); the core
// asks a wall path role<WallPathRole>() and the controller asSyncHoldOffRole(), and skips the step
// when it is absent.
#pragma once

#include "foundation/HoldOffSync.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

// A wall path.
class WallPathRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("WallPath");

    // The first and last point of the wall's path.
    [[nodiscard]] virtual Point startWallPoint() const = 0;
    [[nodiscard]] virtual Point endWallPoint() const = 0;
    // Joins the wall's end at the point to the mating wall ends among the document's graphics.
    virtual void checkMateWallEndsWithKeyPoint(Point keyPoint) = 0;
    // A pasted copy comes with its original's joins, which are not its own: its joined ends are
    // made free (corners Open, flags off) before it is placed, registering no undo.
    virtual void freeJoinsOfCopy() = 0;
    // Joins each end that may join to the wall ends it touches, as a dropped end does.
    virtual void establishWallConnections() = 0;

protected:
    ~WallPathRole() = default;
};

// The window controller's hold-off, pushed around a compound change so that the palettes sync
// once at its end.
class SyncHoldOffRole {
public:
    virtual void pushWithUndoHoldOffSync(HoldOffLevel level) = 0;
    virtual void popWithUndoHoldOffSync() = 0;
    // The same hold without an undo registration.
    virtual void pushHoldOffSync(HoldOffLevel level) = 0;
    virtual void popHoldOffSync() = 0;

protected:
    ~SyncHoldOffRole() = default;
};

} // namespace velloran
