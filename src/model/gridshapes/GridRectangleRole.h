// GridRectangleRole: what the details drawer's grid page reads and sets of a grid rectangle.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

// A grid rectangle: its horizontal and vertical lines, each with an interval (points) and a
// phase (a fraction), and whether it draws them.
class GridRectangleRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("GridRectangle");
    [[nodiscard]] virtual double hIntervalGrid() const = 0;
    [[nodiscard]] virtual double vIntervalGrid() const = 0;
    [[nodiscard]] virtual double hPhaseGrid() const = 0;
    [[nodiscard]] virtual double vPhaseGrid() const = 0;
    [[nodiscard]] virtual bool hasHorizontalGrid() const = 0;
    [[nodiscard]] virtual bool hasVerticalGrid() const = 0;
    // The setters only store, as entered; the drawer rebuilds the outline in the grid's bounds.
    virtual void setHIntervalGrid(double interval) = 0;
    virtual void setVIntervalGrid(double interval) = 0;
    virtual void setHPhaseGrid(double phase) = 0;
    virtual void setVPhaseGrid(double phase) = 0;
    virtual void setHasHorizontalGrid(bool flag) = 0;
    virtual void setHasVerticalGrid(bool flag) = 0;

protected:
    ~GridRectangleRole() = default;
};

} // namespace velloran
