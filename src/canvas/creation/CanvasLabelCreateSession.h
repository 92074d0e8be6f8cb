// A label line drawn out in one drag: the press fixes its start, the drag moves its end, snapped
// by the grids, or with Shift turned about the start to the nearest 15° and left unsnapped; a
// change of Shift alone turns the end at once. The tape's read-out shows the line's length and
// angle. The labels are kept when the line is longer than the half handle width.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

namespace velloran {

class CLVLabelText;

class CanvasLabelCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasLabelCreateSession(CanvasContext &context, std::shared_ptr<CLVLabelText> labels,
                             const CLVGraphicClass &graphicClass, Finish finish);

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    // Without its release the line ends where it was.
    void abandonSession() override { finishLine(); }

private:
    void moveEndTo(Point point, std::uint64_t modifierFlags);
    void finishLine();

    CLVLabelText &labels_;
    // The pointer's last place, before snapping or turning.
    Point pointer_;
};

} // namespace velloran
