// Text put into the selected shape: a new text area laid out in the shape's outline, tied to it,
// right above it in its layer, selected and edited in place, as one undo step. Plain text goes
// into the shape's focus graphic (a group of one member hands on to that member); centred text
// into the shape itself. With exactly a shape and a free plain text area selected, the free
// area's text moves into the shape instead, and the free area leaves the drawing.
#pragma once

#include <memory>

namespace velloran {

class CLVDocumentView;
class CLVGraphic;

// The first graphic of the ordered selection that takes inserted text; none.
[[nodiscard]] std::shared_ptr<CLVGraphic> firstGraphicAcceptingText(const CLVDocumentView &view);

// "Insert Text": whether a text went in (nothing without a graphic that takes text).
bool insertTextIntoSelection(CLVDocumentView &view);
// "Insert Center Text": the same with centred text.
bool insertCenteredTextIntoSelection(CLVDocumentView &view);

} // namespace velloran
