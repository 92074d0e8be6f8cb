// How a highlight range marks its glyphs, and the spelling and grammar marks the editing
// session makes. The mark over one rectangle of glyphs (y down): the fill colour over the whole
// rectangle, then a one-point underline one point above its bottom edge. A colour fraction more
// than 0.05 away from 1 scales both colours' opacity for this drawing only.
#pragma once

#include "model/archive/CLVRangeArray.h"
#include "platform/Geometry.h"

namespace velloran {

class UserInterfaceTheme;

// Kind 3322 in the named colours "CLV_Spell_Highlight" and "CLV_Spell_Underline".
[[nodiscard]] CLVHighlightRange makeSpellingHighlightFromRange(CLVRange range, const UserInterfaceTheme &theme);
// Kind 3323 in "CLV_Spell_Grammar_Highlight" and "CLV_Spell_Grammer_Underline".
[[nodiscard]] CLVHighlightRange makeGrammarHighlightFromRange(CLVRange range, const UserInterfaceTheme &theme);
// Into the current graphics context; nothing without one.
void drawHighlightWithRect(const CLVHighlightRange &highlight, const Rect &rect, double colorFraction);

} // namespace velloran
