// What callers that hold only the document (the automation interface applying a library
// element's properties-only transfer) ask of the drawing's canvas: the target graphic selected
// alone, the source's attributes in scope applied by the palettes exactly as a transfer dropped
// on the canvas applies them (each kind its palette's undoable edit, the step named "Transfer,
// <kinds>"), then the earlier selection back. CanvasGraphicTransfer
// (src/canvas/CanvasViewModelHosts.h) implements it and the window program hands it to the
// automation interface (ApiContext::graphicTransfer); without it (no window, no palettes) callers
// apply the attributes themselves. Its annotation half for drawings without a canvas is the
// Annotation palette's (WindowGraphicTransfer, src/ui/window/TransferPalettes.h).
#pragma once

#include <memory>

namespace velloran {

class CLVAnnotation;
class CLVBezier;
class CLVDocument;
class CLVGraphic;
class GraphicViewHost;

class GraphicTransferHost {
public:
    virtual ~GraphicTransferHost() = default;
    // False, with nothing changed and the selection untouched, when the view is no canvas or no
    // palettes take the attributes.
    virtual bool applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target) = 0;
    // A drawing without a canvas (opened for the automation interface alone): the annotation
    // given to the path by the Annotation palette, inspecting the drawing for the call, as a
    // selected path gets it there (laid out at once, one undoable edit of the drawing). False,
    // with nothing changed, where no palette takes it; callers then copy it themselves.
    virtual bool applyAnnotationToPath(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document) = 0;
};

} // namespace velloran
