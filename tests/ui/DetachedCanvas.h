// A canvas of its own over a drawing shown in no window, for the toolbar's picks and the canvas
// actions they send: the choice host and the toolbar target take the canvas, and the tests select
// and read through its context.
#pragma once

#include "canvas/CLVDocumentView.h"

namespace velloran::test {

class DetachedCanvas {
public:
    // Shows the drawing; none shows nothing.
    void setDocument(CLVDocument *document) { view_.setController(nullptr, document); }
    [[nodiscard]] CLVDocumentView *view() { return &view_; }
    [[nodiscard]] CanvasContext &context() { return canvasContextOf(view_); }

private:
    CLVDocumentView view_;
};

} // namespace velloran::test
