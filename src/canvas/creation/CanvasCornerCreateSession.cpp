/*
 * Fits the frame corner into the shared centre drag by forwarding each step to CLVCorner and by
 * starting the shape from the raw press instead of the snapped one.
 */
#include "canvas/creation/CanvasCornerCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "model/math/CLVCorner.h"

namespace velloran {

CanvasCornerCreateSession::CanvasCornerCreateSession(CanvasContext &context, std::shared_ptr<CLVCorner> corner,
                                                     const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasCentreDragCreateSession(context, corner, graphicClass, std::move(finish)), corner_(*corner)
{
}

void CanvasCornerCreateSession::beginWithEvent(const CanvasEvent &event)
{
    // Must be stored before the base call, which calls beginShape from within, where press_ is
    // read.
    press_ = context().documentPointFromWindow(event.locationInWindow);
    CanvasCentreDragCreateSession::beginWithEvent(event);
}

void CanvasCornerCreateSession::beginShape(CLVDocument *document, Point first)
{
    (void)first;
    corner_.beginCornerCreation(document, press_);
}

void CanvasCornerCreateSession::dragShapeTo(Point point, std::uint64_t modifierFlags)
{
    corner_.cornerCreationTo(point, modifierFlags);
}

// Works before the first drag too: current is then the snapped press, which may differ from
// press_, and the corner is computed between the two.
bool CanvasCornerCreateSession::shapeModifiersChanged(Point current, std::uint64_t modifierFlags)
{
    corner_.cornerCreationTo(current, modifierFlags);
    return true;
}

} // namespace velloran
