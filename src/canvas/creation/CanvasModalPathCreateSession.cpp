/*
 * Runs a whole path creation inside one call: the press is handed to the path's own creation
 * steps, and their result ends the session at once.
 */
#include "canvas/creation/CanvasModalPathCreateSession.h"

#include "canvas/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/path/CLVBezier.h"
#include "platform/EventTracking.h"

namespace velloran {

CanvasModalPathCreateSession::CanvasModalPathCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> path,
                                                           const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, path, graphicClass, std::move(finish)), path_(*path)
{
}

void CanvasModalPathCreateSession::beginWithEvent(const CanvasEvent &event)
{
    BezierCreationHost *host = context().graphicViewHost().asBezierCreationHost();
    CreationEvent press;
    press.locationInWindow = event.locationInWindow;
    press.modifierFlags = event.modifierFlags;
    // When the view host is no BezierCreationHost the pointer is null, and the session finishes
    // with false without running the path.
    finishSession(host && path_.bezCreateWithEvent(press, host));
}

} // namespace velloran
