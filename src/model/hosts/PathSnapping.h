// What moving a path's vertices asks of the document's grid pair beyond GridPairHost: the snap
// radius, and snapping a point that is held on a 15-degree direction. The snapping subsystem's
// grid pair implements it beside GridPairHost; a grid pair without it snaps such points nowhere.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVBezSegment;
class CLVGraphic;

class AngleConstrainedSnapping {
public:
    virtual ~AngleConstrainedSnapping() = default;

    // How far snapping reaches, in document points.
    [[nodiscard]] virtual double snapRadius() const = 0;
    // Forgets the snap marks shown on the canvas.
    virtual void clearSnaps() = 0;
    // The point that fromPoint + vector snaps to while it must stay on the straight segment
    // (the constraint direction through it); the point itself when nothing snaps.
    [[nodiscard]] virtual Point snapExtendAngleConstrainedToPath(Point vector, Point fromPoint,
                                                                 const CLVBezSegment &segment, CLVGraphic &graphic) = 0;
};

} // namespace velloran
