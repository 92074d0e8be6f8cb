// The polyline session of a canvas: the canvas's view is the creation host, and its gestures take
// the graphic when the session ends.
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/creation/CanvasCreateSessions.h"
#include "canvas/creation/CanvasPolylineCreateSession.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVBezier.h"

namespace velloran {

std::unique_ptr<CanvasCreateSession> makePolylineCreateSession(CanvasContext &context,
                                                               const CLVGraphicClass &graphicClass,
                                                               const std::shared_ptr<CLVGraphic> &graphic)
{
    std::shared_ptr<CLVBezier> path = pathGraphicPointerOf(graphic);
    BezierCreationHost *creation = context.graphicViewHost().asBezierCreationHost();
    ShapeCreationHost *host = creation ? creation->asShapeCreationHost() : nullptr;
    if (!path || !host)
        return nullptr;
    const std::weak_ptr<CanvasContext> alive = context.weakReference();
    return std::make_unique<CanvasPolylineCreateSession>(
        context, *host, std::move(path), graphicClass, [alive](bool accepted) {
            if (const std::shared_ptr<CanvasContext> canvas = alive.lock())
                canvas->sessions().createSessionDidFinishAccepted(accepted);
        });
}

} // namespace velloran
