// The frame corner drawn in one drag: the press is the first point F, each point of the drag
// places the corner between F and it (CLVCorner::cornerCreationTo, the quadrant table and its
// modifiers, again as they are pressed or let go); a pen's pressure sets the line width.
#pragma once

#include "canvas/creation/CanvasCentreDragCreateSessions.h"

namespace velloran {

class CLVCorner;

class CanvasCornerCreateSession final : public CanvasCentreDragCreateSession {
public:
    CanvasCornerCreateSession(CanvasContext &context, std::shared_ptr<CLVCorner> corner,
                              const CLVGraphicClass &graphicClass, Finish finish);

    void beginWithEvent(const CanvasEvent &event) override;

private:
    void beginShape(CLVDocument *document, Point first) override;
    void dragShapeTo(Point point, std::uint64_t modifierFlags) override;
    bool shapeModifiersChanged(Point current, std::uint64_t modifierFlags) override;
    [[nodiscard]] bool endShape() override { return true; }

    CLVCorner &corner_;
    // The press as it was, before snapping: the corner starts exactly under the pointer.
    Point press_;
};

} // namespace velloran
