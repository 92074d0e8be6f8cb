// Cogs, keys and flat circles drawn out from the centre in one drag: each point of the drag
// places the modification (a cog's tip, a flat's middle), Shift holding it to 15-degree steps and
// Command choosing a flat circle's small segment, as pressed or let go. A pen's pressure sets the
// line width as it does for paths. The shape computes each step
// (CLVModifiedCircle::modifiedCircleCreationTo).
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

#include <memory>

namespace velloran {

class CLVModifiedCircle;
class CanvasPenPressureWatch;

class CanvasModifiedCircleCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasModifiedCircleCreateSession(CanvasContext &context, std::shared_ptr<CLVModifiedCircle> circle,
                                      const CLVGraphicClass &graphicClass, Finish finish);
    ~CanvasModifiedCircleCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    // Without its release the shape is kept as drawn, when large enough.
    void abandonSession() override;

private:
    void afterStep();
    void end();

    CLVModifiedCircle &circle_;
    Point current_;
    bool dragged_ = false;
    std::unique_ptr<CanvasPenPressureWatch> pressure_;
};

} // namespace velloran
