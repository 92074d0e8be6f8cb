// What the sessions that draw a graphic out in one drag share: the canvas context they draw in,
// the graphic being made and its class, and the finish that hands the verdict to whoever began
// the session (the gestures put an accepted graphic into the drawing). The drag keeps the press
// in its undo step: clearing the selection at the press and the new graphic are undone as one.
// Keys typed during the drag belong to it, as they did while the mouse was held.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"

#include <functional>
#include <memory>

namespace velloran {

class CanvasContext;
class CLVGraphic;
struct CLVGraphicClass;

class CanvasGraphicCreateSession : public CanvasCreateSession {
public:
    using Finish = std::function<void(bool accepted)>;

    CanvasGraphicCreateSession(CanvasContext &context, std::shared_ptr<CLVGraphic> graphic,
                               const CLVGraphicClass &graphicClass, Finish finish);

    [[nodiscard]] const CLVGraphicClass &sessionGraphicClass() const override { return graphicClass_; }
    [[nodiscard]] bool keepsPressInItsStep() const override { return true; }
    bool keyDown(const CanvasEvent &event) override;
    // A release that never comes keeps nothing, unless the kind keeps what was drawn so far.
    void abandonSession() override { finishSession(false); }

    [[nodiscard]] bool isFinished() const { return finished_; }

protected:
    [[nodiscard]] CanvasContext &context() const { return context_; }
    [[nodiscard]] CLVGraphic &graphic() const { return *graphic_; }
    // Reports the verdict once; later calls do nothing.
    void finishSession(bool accepted);

private:
    CanvasContext &context_;
    std::shared_ptr<CLVGraphic> graphic_;
    const CLVGraphicClass &graphicClass_;
    Finish finish_;
    bool finished_ = false;
};

} // namespace velloran
