// What a text measures laid out on its own lines, broken only where it breaks, in a container
// that limits neither its width nor its height, without line padding. Laying a text out is most
// of what placing it costs (at large sizes the font engine loads every glyph again for every
// advance), so a reader that places a text from its measure keeps the measure with the text and
// later steps answer from it rather than lay the same text out again.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

struct AttributedText;

struct UnwrappedTextMeasure {
    // The size the lines use (the union of their used rectangles); zero for no text.
    Size used;
    // Whether every character stands on the one line; the two below are that line's.
    bool oneLine = false;
    // The baseline's depth below the line's top.
    double baseline = 0;
    // The height the line's fragment was asked for: a container lower than this holds no line.
    double lineFragmentHeight = 0;
    // Whether the line starts where lines start (it is aligned to the left, or justified, which
    // its one line is not); else its place depends on the line's width.
    bool startsAtLineStart = false;
    // How far the text's glyphs reach past their advances (the largest negative right bearing
    // among them): Qt counts a glyph's against the line's width where it may break after it.
    // Unbounded where that is not known (a text with trailing spaces, a negative kern, a
    // character beyond the basic plane, an indented paragraph).
    double overhang = 0;

    // Whether a container of that height whose lines may run `lineWidth` long (its width less
    // both paddings) lays the text out as measured: on one line, with the same used size and
    // baseline. A line as long as the measuring one holds it as that one did; a shorter one
    // must hold its advances and its glyphs' overhang.
    [[nodiscard]] bool laysOutAsMeasured(double lineWidth, double containerHeight) const;
};

// The text laid out once as described above.
[[nodiscard]] UnwrappedTextMeasure measureUnwrappedText(const AttributedText &text);

} // namespace velloran
