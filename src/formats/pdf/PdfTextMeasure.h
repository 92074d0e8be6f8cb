// The size of styled text as the import places it: each line's runs measured with their
// layout fonts (kerning included), the widest line's width and the sum of the lines' heights.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/Geometry.h"

namespace velloran {

[[nodiscard]] Size pdfMeasureAttributedText(const AttributedText &text);

// The width of a run of text in the attributes (their font, or the layout's default).
[[nodiscard]] double pdfTextWidth(const QString &text, const TextRunAttributes *attributes);

} // namespace velloran
