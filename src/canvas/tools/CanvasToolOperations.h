// The canvas's own tool operations, installed on the view's gestures by the window controller:
// the selection tools palette's lassos and picks. Operations whose subsystems are not built here
// keep the base's answer (the click is not taken).
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"

namespace velloran {

class CLVDocumentView;

class CanvasToolOperations : public CanvasGestureOperations {
public:
    explicit CanvasToolOperations(CLVDocumentView &view) : view_(view) {}

    void selectWithEvent(const CanvasEvent &event, int selectionTool) override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
