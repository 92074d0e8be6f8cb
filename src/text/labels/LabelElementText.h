// A label's text as the drawing lays it out: its size and its glyphs drawn from its point,
// turned by its angle. One unwrapped line per paragraph, no padding.
#pragma once

#include "model/properties/CLVLabelSequence.h"

namespace velloran {

class GraphicsContext;

[[nodiscard]] Size labelTextSize(const AttributedText &text);
// The text's glyphs from the label's point, turned by its angle about the point.
void drawLabelElement(GraphicsContext &context, const CLVLabelElement &label);
// Where the first glyph's baseline starts, from the top-left corner of the unturned text; none
// for text without glyphs.
[[nodiscard]] std::optional<Point> labelFirstGlyphLocation(const AttributedText &text);

} // namespace velloran
