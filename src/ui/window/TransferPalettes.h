// The palettes' side of a properties-only transfer (canvas/clipboard/TransferApplication.h): the
// source graphic's attributes in scope go onto the canvas's selection, each through the palette
// that owns it, borrowed for the moment to inspect the canvas's drawing, so each change is that
// palette's own undoable edit: gradient, hatch, pattern, style, dashes, cross-over, arrows (fitted
// to each path's line end), shadow, annotation and dimension (laid out on each path at once).
// With nothing selected the palettes change their defaults for new graphics. Brushes, which have
// no palette yet, are swapped onto each selected path that takes one with the palettes' shared
// undoable swap; with nothing selected they change nothing. The step is named "Transfer" with a
// part for each kind that arrived switched on (none for brushes). Installed by WindowProgram
// (src/app/ProgramServices.cpp).
#pragma once

#include "canvas/CanvasViewModelHosts.h"
#include "canvas/clipboard/TransferApplication.h"

namespace velloran {

class TransferPalettes : public TransferPropertiesHost {
public:
    void applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source) override;
};

// What the automation interface asks of the window program for a library element's transfer:
// on a canvas, the canvas's (the target selected alone, the palettes applying); onto a drawing
// without a canvas, the annotation through the Annotation palette. Installed by WindowProgram.
class WindowGraphicTransfer final : public CanvasGraphicTransfer {
public:
    bool applyAnnotationToPath(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document) override;
};

} // namespace velloran
