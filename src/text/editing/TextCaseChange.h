// Upper case, lower case and capitals at the start of each word, over a stretch of attributed
// text: each character keeps the attributes of the run it came from, however much longer or
// shorter its new form is (a German sharp s becomes "SS" in upper case, in the same run).
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"

namespace velloran {

enum class TextCaseChange { Upper, Lower, Capitalize };

// The range's text with its case changed, as the replacement of that range: its runs start at 0.
// Capitalize starts each word with its capital and lowers the rest of the word, as titles are
// written; a word is what the Unicode word boundaries say, so "don't" stays one word.
[[nodiscard]] AttributedText textWithCaseChanged(const AttributedText &text, CLVRange range, TextCaseChange change);

// The word that holds the index, or ends at it; an empty range at the index when there is none.
[[nodiscard]] CLVRange wordRangeAround(const QString &text, Index index);

} // namespace velloran
