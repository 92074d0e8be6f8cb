// What the canvas asks of a document's grid pair when it draws: whether either grid shows, the
// major grid's spacing, whether the grids lie over the graphics, and the drawing of both grids
// from an origin. Taken beside DocumentGridPair by the grids subsystem's grid pair, which
// answers it from DocumentGridPair::gridDisplay(); a grid pair without it shows no grid.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class GridDisplayRole {
public:
    [[nodiscard]] virtual bool majorShowsGrid() const = 0;
    [[nodiscard]] virtual bool minorShowsGrid() const = 0;
    // The major grid's spacing in document points, per axis.
    [[nodiscard]] virtual Size majorGridSpacing() const = 0;
    [[nodiscard]] virtual bool gridAboveGraphics() const = 0;
    // The point that grid lines pass through, before the bounds origin.
    virtual void setGridOrigin(Point origin) = 0;
    // Both grids into the current graphics context, within the rectangle.
    virtual void drawGridPairInRect(const Rect &rect, bool printing) = 0;

protected:
    ~GridDisplayRole() = default;
};

} // namespace velloran
