// The colour writers over a range of styled text: the foreground colour, the background
// (highlight) colour and the stroke, underline and strike-through colours of every run the range
// meets. Like the other range edits they register no
// undo; the caller keeps the old text for that.
#pragma once

#include "attributes/Color.h"
#include "model/archive/CLVRange.h"

#include <optional>

namespace velloran {

class TextStorage;

// Each sets the colour on every run within the range, or removes it for none, and answers
// whether some character's colour changed (so that a command that changes nothing leaves no
// undo step). A range outside the text changes nothing.
bool setForegroundColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage);
bool setBackgroundColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage);
bool setStrokeColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage);
bool setUnderlineColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage);
bool setStrikeColorInRange(const std::optional<Color> &color, Index location, Index length, TextStorage &storage);

} // namespace velloran
