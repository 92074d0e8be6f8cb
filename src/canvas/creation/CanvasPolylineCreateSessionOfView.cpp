// The polyline session of a canvas view: the view is the creation host, and its gestures take
// the graphic when the session ends.
#include "canvas/CLVDocumentView.h"
#include "canvas/creation/CanvasCreateSessions.h"
#include "canvas/creation/CanvasPolylineCreateSession.h"
#include "canvas/tracking/CanvasGestures.h"
#include "model/path/CLVBezier.h"

namespace velloran {

std::unique_ptr<CanvasCreateSession> makePolylineCreateSession(CLVDocumentView &view,
                                                               const CLVGraphicClass &graphicClass,
                                                               const std::shared_ptr<CLVGraphic> &graphic)
{
    std::shared_ptr<CLVBezier> path = std::dynamic_pointer_cast<CLVBezier>(graphic);
    if (!path)
        return nullptr;
    QPointer<CLVDocumentView> alive(&view);
    return std::make_unique<CanvasPolylineCreateSession>(
        canvasContextOf(view), *view.asBezierCreationHost()->asShapeCreationHost(), std::move(path), graphicClass, [alive](bool accepted) {
            if (alive)
                alive->gestures().createSessionDidFinishAccepted(accepted);
        });
}

} // namespace velloran
