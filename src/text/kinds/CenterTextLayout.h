// Centred text (CLVCenterText): the text of a shape, which its shape never shapes. Its bounds are
// derived, not stored: the shape's width and the height of the laid-out text, centred vertically
// in the shape (the shape's bounds when the text is taller; the default font's size and 4 for an
// empty text). The text area asks these for a centred text; the result is kept in the area's
// bounds until the text changes or the shape's bounds move away from it.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVTextArea;
struct AttributedText;

// The empty text's height above the default font's point size, and the height of laid-out text
// that measured nothing.
inline constexpr double kCenterTextEmptyExtra = 4;
inline constexpr double kCenterTextNoHeight = 32;
inline constexpr double kCenterTextEmptyFontSize = 12;

// The bounds within the shape's bounds; the area's kept bounds while they still fit the shape.
[[nodiscard]] Rect centerTextBoundsInShape(CLVTextArea &text, const Rect &shape);
// While the text is edited: the bounds the edited text takes in the shape, kept as the area's,
// so that the editor's box follows the text as it is typed.
[[nodiscard]] Rect centerTextBoundsForEditedText(CLVTextArea &text, const AttributedText &edited, const Rect &shape);
// 12 for an empty text; otherwise the ascender of the first character's font.
[[nodiscard]] double centerTextFontSize(const CLVTextArea &text);
// Before editing starts: an empty text, or one without an alignment of its own, is edited
// centred, as it shows; a chosen alignment is kept.
void centerTextForEditing(CLVTextArea &text);
// A change announced as the window's hold-off allows: both notifications with none, the change
// alone while attributes are held, the attributes alone while sizes are held, none when all are.
void announceCenterTextChange(CLVTextArea &text);

} // namespace velloran
