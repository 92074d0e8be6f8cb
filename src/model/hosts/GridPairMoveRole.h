// What a move of the selection asks of the document's grid pair: the point of the key graphic
// that snaps, the snapping of the move's vector, and the list snapper that pulls a move onto the
// ends, guidelines or bounds of the graphics that stay. The snapping subsystem's grid pair takes
// this role beside DocumentGridPair and answers it from DocumentGridPair::gridPairMove(). Without
// it nothing snaps and the reference point is the mouse-down point.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class GridPairMoveRole {
public:
    // The major or the minor grid snaps.
    [[nodiscard]] virtual bool snapsToGrid() const = 0;
    [[nodiscard]] virtual bool snapEnds() const = 0;
    [[nodiscard]] virtual bool snapGuidelines() const = 0;
    [[nodiscard]] virtual bool snapDrawing() const = 0;
    // The point of the graphic that a move snaps, for its rectangle and the mouse-down point.
    [[nodiscard]] virtual Point gridRefPointWithRect(const Rect &rect, CLVGraphic &graphic, Point mousePoint) = 0;
    // Replaces *vector so that fromPoint + *vector lands on the active snap target; with the list
    // snapper when useSnapList, else on the grids.
    virtual void moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, bool useSnapList,
                                       std::uint64_t modifierFlags) = 0;
    // Prepares the list snapper for a move of the graphics.
    virtual void buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool snapEnds,
                                                 bool snapGuidelines) = 0;
    virtual void recordStartingBounds(const Rect &bounds, CLVGraphic &keyGraphic) = 0;

protected:
    ~GridPairMoveRole() = default;
};

} // namespace velloran
