// Text laid along a path by a textPath element: how far the text stands off its path, and where
// along the path it ends, so that the text after the path element can go on from there.
#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace velloran {

struct AttributedText;
struct BezierPath;
struct SvgTextFont;

// The text's distance from its path: the ascender of a system font above it, the point size of
// an SVG font, and 12 points without a font (negative: the text stands on the path).
[[nodiscard]] double svgTextPathShift(const SvgTextFont *font);

// The point of the path the text's advance reaches from the path's start (the path's end for a
// longer text); none for a path without segments.
[[nodiscard]] std::optional<Point> svgTextPathEndPoint(const BezierPath &path, const AttributedText &text);

} // namespace velloran
