// What callers that hold only the document (the automation interface applying a library
// element's properties-only transfer) ask of the drawing's canvas: the target graphic selected
// alone, the source's attributes in scope applied by the palettes exactly as a transfer dropped
// on the canvas applies them (each kind its palette's undoable edit, the step named "Transfer,
// <kinds>"), then the earlier selection back. CanvasGraphicTransfer
// (src/canvas/CanvasViewModelHosts.h) implements it and the window program hands it to the
// automation interface (ApiContext::graphicTransfer); without it (no window, no palettes) callers
// apply the attributes themselves.
#pragma once

#include <memory>

namespace velloran {

class CLVGraphic;
class GraphicViewHost;

class GraphicTransferHost {
public:
    virtual ~GraphicTransferHost() = default;
    // False, with nothing changed and the selection untouched, when the view is no canvas or no
    // palettes take the attributes.
    virtual bool applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target) = 0;
};

} // namespace velloran
