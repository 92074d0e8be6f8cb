// Spirals drawn out from the centre in one drag: each point of the drag is the outer end, Shift
// (as it is pressed or let go) turns the winding clockwise, and digits typed meanwhile set the
// turns. A pen's pressure sets the line width as it does for paths. The spiral computes each step
// (CLVSpiral::spiralCreationTo, spiralCreationKey).
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

#include <memory>

namespace velloran {

class CLVSpiral;
class CanvasPenPressureWatch;

class CanvasSpiralCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasSpiralCreateSession(CanvasContext &context, std::shared_ptr<CLVSpiral> spiral,
                              const CLVGraphicClass &graphicClass, Finish finish);
    ~CanvasSpiralCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    // Without its release the spiral is kept as drawn, when large enough.
    void abandonSession() override;

private:
    void afterStep();
    void end();

    CLVSpiral &spiral_;
    Point current_;
    int pendingDigit_ = -1;
    std::unique_ptr<CanvasPenPressureWatch> pressure_;
};

} // namespace velloran
