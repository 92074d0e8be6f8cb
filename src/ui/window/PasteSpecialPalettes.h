// The palettes that own the attributes Paste Special applies (canvas/clipboard/
// PasteSpecialKinds.h): style, arrows, cross-overs, dashes, gradient fill, pattern, shadow,
// hatch, annotation and dimension. For the moment
// of the paste the owning palette inspects the canvas's drawing and applies the attribute to the
// selected graphics it takes, as one undoable step of its own.
//
// Brushes have no palette yet: their Paste Special item stays disabled until their palette adds
// its row to applyPastedAttribute.
#pragma once

#include "canvas/clipboard/PasteSpecialKinds.h"
#include "platform/AffineTransform.h"

namespace velloran {

class CLVDocumentView;

[[nodiscard]] bool pasteSpecialHasPalette(PasteSpecialKind kind);

// False, with nothing changed, when no palette owns the kind or no selected graphic passes the
// palette's test (an empty list would otherwise change the palette's default for new graphics).
bool applyPastedAttribute(CLVDocumentView &view, const PastedAttribute &attribute);

// Paste Transform: the free transform palette, inspecting the canvas's drawing, makes the
// selection into free-transform groups where it needs them and gives them the transform. False
// with nothing selected.
bool applyPastedTransform(CLVDocumentView &view, const AffineTransform &transform);

} // namespace velloran
