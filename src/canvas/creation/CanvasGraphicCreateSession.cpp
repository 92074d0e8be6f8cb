/*
 * Holds what a one-drag session needs and passes its verdict on at most once.
 */
#include "canvas/creation/CanvasGraphicCreateSession.h"


namespace velloran {

CanvasGraphicCreateSession::CanvasGraphicCreateSession(CanvasContext &context, std::shared_ptr<CLVGraphic> graphic,
                                                       const CLVGraphicClass &graphicClass, Finish finish)
    : context_(context), graphic_(std::move(graphic)), graphicClass_(graphicClass), finish_(std::move(finish))
{
}

bool CanvasGraphicCreateSession::keyDown(const CanvasEvent &event)
{
    (void)event;
    return true;
}

void CanvasGraphicCreateSession::finishSession(bool accepted)
{
    if (finished_)
        return;
    // Set before the call, so a finish that leads back here, as through abandonSession, stops at
    // the check above.
    finished_ = true;
    // The finish may release this session: nothing of it is touched afterwards.
    const Finish finish = finish_;
    if (finish)
        finish(accepted);
}

} // namespace velloran
