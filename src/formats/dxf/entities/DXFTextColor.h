// A DXF text is drawn in its entity's colour (its own, its layer's, or its block's), as its lines
// and fills are.
#pragma once

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"

namespace velloran {

// The text with each run that names no colour of its own (an MTEXT's colour codes name one)
// in the colour. Black, which a text draws in without one, is left unnamed, so that a text in
// the foreground colour reads and stores as before.
[[nodiscard]] AttributedText dxfTextInColor(AttributedText text, const Color &color);

} // namespace velloran
