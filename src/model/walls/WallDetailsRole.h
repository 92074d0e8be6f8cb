// WallDetailsRole: a wall drawn along one straight stretch (straight walls, windows, bay windows,
// doors) as the details drawer edits it: its settings, changed in place. The stretch is the
// graphic's path (a move to the start, a line to the end), which the drawer reads and rewrites
// itself. Implemented by the straight wall (CLVWallLine) and the walls built on it.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVWallSpec;

class WallDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("WallDetails");
    [[nodiscard]] virtual CLVWallSpec &wallSpec() = 0;

protected:
    ~WallDetailsRole() = default;
};

} // namespace velloran
