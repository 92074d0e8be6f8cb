// Text laid along a path by a textPath element: how far the text stands off its path, where along
// the path it starts (startOffset and the text's anchor), and where it ends, so that the text
// after the path element can go on from there.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

namespace velloran {

struct AttributedText;
struct BezierPath;
struct SvgTextFont;

// The text's distance from its path: the ascender of a system font above it, the point size of
// an SVG font, and 12 points without a font (negative: the text stands on the path).
[[nodiscard]] double svgTextPathShift(const SvgTextFont *font);
// The same for the text as laid out: the largest ascender of the fonts its runs carry, else as
// above.
[[nodiscard]] double svgTextPathShift(const AttributedText &text, const SvgTextFont *font);

// The text as the path's annotation lays it, one character at a time. Each character that its
// run's font kerns with the next carries that pair's adjustment as its kern, so that the
// characters stand where the text laid out whole puts them (pairs across runs are not kerned,
// as a change of font breaks the pair; a run with kerning turned off keeps it off). The runs are
// left-aligned: the anchor has already moved the text back along the path, and a character
// aligned right or centred in its own box would stand off its place by the box's spare room.
[[nodiscard]] AttributedText svgTextPathCharacters(const AttributedText &text);

// Where the text lies along its path: its start as a percentage of the path's length (what the
// path's annotation takes as its position), and the point its advance reaches (the path's end,
// or its straight continuation, for a longer text).
struct SvgTextPathPlacement {
    double startPercent = 0;
    Point end;
};

// The offset is the startOffset resolved: a length along the path in the drawing, or a fraction
// of the path's length; the text's advance is what its characters laid one at a time reach (with
// their kerns, as svgTextPathCharacters gives them); the anchor (kSvgAnchorStart, Middle or End) moves the text back by none,
// half or all of its advance from there. None for a path without length.
[[nodiscard]] std::optional<SvgTextPathPlacement> svgTextPathPlacement(const BezierPath &path, const AttributedText &text,
                                                                       double offset, bool offsetIsFraction,
                                                                       std::int32_t anchor);

} // namespace velloran
