// The palettes' side of a properties-only transfer (canvas/clipboard/TransferApplication.h): the
// source graphic's attributes in scope go onto the canvas's selection, each through the palette
// that owns it, borrowed for the moment to inspect the canvas's drawing. With nothing selected the
// palettes change their defaults for new graphics. Gradient, hatch, pattern, style, dashes and
// shadow go through their palettes; cross-overs, arrows and brushes, which have no palette yet,
// are swapped on each selected path that takes them with the palettes' shared undoable swap.
// The step is named "Transfer" with a part for each kind that arrived switched on. Installed by
// WindowProgram (src/app/ProgramServices.cpp).
#pragma once

#include "canvas/clipboard/TransferApplication.h"

namespace velloran {

class TransferPalettes : public TransferPropertiesHost {
public:
    void applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source) override;
};

} // namespace velloran
