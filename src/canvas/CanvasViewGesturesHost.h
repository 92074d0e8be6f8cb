// The gestures' dispatch host over the canvas view: the view's trackpad gesture, its double click
// and its autoscroll edges.
#pragma once

#include "canvas/dispatch/CanvasGesturesHost.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewGesturesHost final : public CanvasGesturesHost {
public:
    explicit CanvasViewGesturesHost(CLVDocumentView &view) : view_(view) {}

    void endTrackpadGesture() override;
    [[nodiscard]] bool handleDoubleClickWithEvent(const CanvasEvent &event) override;
    [[nodiscard]] int mousePositionOnWindow(Point locationInWindow) const override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
