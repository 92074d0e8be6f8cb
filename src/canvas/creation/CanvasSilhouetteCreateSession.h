// The silhouette: a freehand stroke that, closed, unites with the silhouette on top of the
// active layer when it overlaps it (Shift cuts, Option intersects). The merge is its own undo
// step "Silhouette Draw" and the new graphic is dropped; a stroke that overlaps nothing stands
// as a new silhouette. The tool stays chosen, so that strokes follow one another.
#pragma once

#include "canvas/creation/CanvasFreehandCreateSession.h"

namespace velloran {

class CanvasSilhouetteCreateSession : public CanvasFreehandCreateSession {
public:
    using CanvasFreehandCreateSession::CanvasFreehandCreateSession;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
};

} // namespace velloran
