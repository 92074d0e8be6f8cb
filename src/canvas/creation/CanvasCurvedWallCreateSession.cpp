/*
 * Adds to the pen session a choice of smooth nodes at the start and a joining step for both wall
 * ends at an accepted finish.
 */
#include "canvas/creation/CanvasCurvedWallCreateSession.h"

#include "model/hosts/MoveServiceRoles.h"
#include "model/path/CLVBezier.h"

namespace velloran {

CanvasCurvedWallCreateSession::CanvasCurvedWallCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                                             const CLVGraphicClass &graphicClass, bool smoothNodes)
    : CanvasPenCreateSession(context, std::move(graphic), graphicClass)
{
    setSmoothDefault(smoothNodes);
}

void CanvasCurvedWallCreateSession::willFinishAccepted()
{
    CLVBezier &wall = sessionGraphic();
    WallPathRole *joins = wall.role<WallPathRole>();
    // A path of one element has no separate far end, and a graphic without the wall role has
    // nothing to join.
    if (!joins || wall.path().elementCount() < 2)
        return;
    joins->checkMateWallEndsWithKeyPoint(joins->startWallPoint());
    joins->checkMateWallEndsWithKeyPoint(joins->endWallPoint());
}

} // namespace velloran
