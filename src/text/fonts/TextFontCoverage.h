// Whether a font can show the characters of a text. Text pasted or typed in a font that lacks
// some of its characters is not left to the platform's font substitution, so callers ask first.
#pragma once

#include "model/archive/CLVRange.h"

#include <vector>

class QFont;
class QString;

namespace velloran {

// The font that rich text without a font of its own is tested with.
[[nodiscard]] QFont textCoverageFallbackFont();

// Whether the font has a glyph for every character of the range: walking its user-perceived
// characters, a single code unit below 33 (controls and the space) passes and any other must be
// covered; a sequence of 2 to 31 code units passes when each of its code points is covered; a
// longer sequence passes unchecked. An empty range passes; the range is cut to the text.
[[nodiscard]] bool fontCoversAllCharacters(const QFont &font, const QString &text, CLVRange range);
// The sub-ranges of the range (cut to the text) whose characters the font covers, each code
// point tested on its own and neighbours joined: the whole range when all are covered, none
// when none is.
[[nodiscard]] std::vector<CLVRange> compliantRanges(const QFont &font, const QString &text, CLVRange range);

} // namespace velloran
