// The curved walls' session: the pen's, node by node with handles pulled out by dragging, except
// that a wall never closes on its first node, the smooth wall's inner nodes get smooth handles
// of their own, and once the wall is done each end joins the walls it was dropped on.
#pragma once

#include "canvas/creation/CanvasPenCreateSession.h"

namespace velloran {

class CanvasCurvedWallCreateSession : public CanvasPenCreateSession {
public:
    CanvasCurvedWallCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                  const CLVGraphicClass &graphicClass, bool smoothNodes);

protected:
    [[nodiscard]] bool closesOnFirstNode() const override { return false; }
    void willFinishAccepted() override;
};

} // namespace velloran
