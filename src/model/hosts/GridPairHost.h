// What graphics ask of their document's grid pair: the snapping engine that pulls a drag onto
// the grid, vertices, guidelines and tangents, and the switches that say what it snaps to. The
// snapping subsystem implements it; a graphic reaches it through its window controller.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

class CLVGraphic;

class GridPairHost {
public:
    virtual ~GridPairHost() = default;

    // Replaces *vector so that fromPoint + *vector lands on the active snap target, honouring
    // the graphic's snap request (its snapRequest()); leaves it when nothing snaps.
    virtual void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) = 0;

    // The point moved onto the active snap target; unchanged where nothing snaps.
    [[nodiscard]] virtual Point pointSnap(Point point, CLVGraphic &graphic)
    {
        (void)graphic;
        return point;
    }
    // The point moved along its 45-degree diagonal onto the grid; unchanged where nothing snaps.
    [[nodiscard]] virtual Point snapOnDiagnolPoint(Point point) { return point; }

    [[nodiscard]] virtual bool snapsToGrid() const = 0;
    // Snapping is confined to the guides layer.
    [[nodiscard]] virtual bool snappingGuidesLayer() const = 0;
    [[nodiscard]] virtual bool snappingEnds() const = 0;
    [[nodiscard]] virtual bool snappingGuidelines() const = 0;

    // The switches of what snaps, taken as one value and all turned off, for a drag that must
    // not snap; restoreSnapState puts that value back. A pair without switches keeps nothing.
    [[nodiscard]] virtual std::uint32_t returnAndClearSnapState() { return 0; }
    virtual void restoreSnapState(std::uint32_t state) { (void)state; }
};

} // namespace velloran
