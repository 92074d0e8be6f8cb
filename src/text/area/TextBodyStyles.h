// The three bodies a text's glyphs can be drawn with, as one run's attributes take them: normal
// (filled in the text colour), outline (only the glyphs' outline) and stroke (filled and outlined).
// The text area's stylize commands and the automation's body style change runs alike through it.
#pragma once

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"

#include <QString>

#include <optional>

namespace velloran {

enum class TextBodyStyle { Normal, Outline, Stroke };

// The width an outline or a stroke takes; a stroke's width is negative (filled and outlined).
inline constexpr double kTextBodyStrokeWidth = 3.0;

// The colour stroked text takes for its body and outline when it has no stroke colour: a near
// black, the same in every theme (it is stored with the text).
[[nodiscard]] Color textBodyNamedColor();

// Normal: no stroke width and no text colour; outline: width 3; stroke: width -3, and a run
// without a stroke colour takes the body colour as stroke and text colour.
void stylizeTextRun(TextRunAttributes &attributes, TextBodyStyle style);

// "normal", "outline", "stroke" (any case); none for other texts.
[[nodiscard]] std::optional<TextBodyStyle> textBodyStyleFromName(const QString &name);

} // namespace velloran
