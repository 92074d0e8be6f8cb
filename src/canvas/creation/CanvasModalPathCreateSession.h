// Paths drawn click by click or segment by segment (polygons, rectangles from corner to corner,
// lines, the other path kinds without a session of their own): the session runs the path's own
// creation steps at the press and finishes with their verdict before the press returns.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"

namespace velloran {

class CLVBezier;

class CanvasModalPathCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasModalPathCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> path,
                                 const CLVGraphicClass &graphicClass, Finish finish);

    // The press and what follows it, to the end of the path; the release has already come.
    [[nodiscard]] bool keepsPressInItsStep() const override { return false; }
    void beginWithEvent(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override
    {
        (void)event;
        return false;
    }

private:
    CLVBezier &path_;
};

} // namespace velloran
