// HexGridRole: what the details drawer's hex grid page reads and sets of a hex grid.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

// A hexagonal grid: its cells' radius (points), phase and extension (fractions) and angle
// (radians).
class HexGridRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("HexGrid");
    [[nodiscard]] virtual double radiusHexGrid() const = 0;
    [[nodiscard]] virtual double phaseHexGrid() const = 0;
    [[nodiscard]] virtual double extendHexGrid() const = 0;
    [[nodiscard]] virtual double angleHexGrid() const = 0;
    // The setters only store, as entered; the drawer rebuilds the outline in the grid's bounds.
    virtual void setRadiusHexGrid(double radius) = 0;
    virtual void setPhaseHexGrid(double phase) = 0;
    virtual void setExtendHexGrid(double extend) = 0;
    virtual void setAngleHexGrid(double radians) = 0;
    // Whether the lattice was last built with a radius raised past the stored one, to keep each
    // family within the line cap.
    [[nodiscard]] virtual bool drawnCoarser() const = 0;

protected:
    ~HexGridRole() = default;
};

} // namespace velloran
