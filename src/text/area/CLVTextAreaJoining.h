// Text areas that importers make piece by piece, laid out and joined without a canvas: a PDF page
// draws a line of text in several pieces, and the importer joins each piece to the text area
// before it when both stand on one line.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace velloran {

class CLVTextArea;

// The area's text laid out on its own in a container of its hidden bounds' size with its line
// fragment padding (no canvas needed, so window-less conversions measure the same).
struct TextAreaImportLayout {
    Point firstGlyph;      // glyph 0 within its line fragment, on the baseline
    Point glyphOrigin;     // glyph 0 in document points (hidden bounds origin + its place)
    Size firstLineUsed;    // the used part of the first line fragment
    double padding = 0;    // the container's line fragment padding
    Rect lastLineUsed;     // the used part of the last line, at the bounds' left and top, without padding
};
// None without text or when nothing could be laid out.
[[nodiscard]] std::optional<TextAreaImportLayout> textAreaImportLayout(CLVTextArea &area);

// Appends the second area's text to the first when both end on one baseline (bottoms within 1
// point) and the second starts no further left of where the first's last line ends than half
// its unused width plus 0.7 of its average character width; a wider gap becomes as many spaces
// as fit (measured on five spaces in the second's first attributes). The first grows to the
// second's right edge. False leaves both unchanged. An importer that has just laid the second out
// may hand that layout over.
bool mergeTextAreaOnSameLine(CLVTextArea &first, CLVTextArea &second, const TextAreaImportLayout *secondLayout = nullptr);

} // namespace velloran
