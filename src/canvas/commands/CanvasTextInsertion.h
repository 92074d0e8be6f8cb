// Text put into the selected shape: a new text area laid out in the shape's outline, tied to it,
// right above it in its layer, selected and edited in place, as one undo step. Plain text goes
// into the shape's focus graphic (a group of one member hands on to that member); centred text
// into the shape itself. With exactly a shape and a free plain text area selected, the free
// area's text moves into the shape instead, and the free area leaves the drawing.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <functional>

#include <memory>

namespace velloran {

class CanvasContext;
class CLVGraphic;
class CLVTextArea;
struct AttributedText;

// The first graphic of the ordered selection that takes inserted text; none.
[[nodiscard]] std::shared_ptr<CLVGraphic> firstGraphicAcceptingText(const CanvasContext &canvas);

// "Insert Text": whether a text went in (nothing without a graphic that takes text).
bool insertTextIntoSelection(CanvasContext &canvas);
// "Insert Center Text": the same with centred text.
bool insertCenteredTextIntoSelection(CanvasContext &canvas);

// Text dropped on (or sent by the automation interface into) a graphic that takes text: a new
// area, plain or centred, in the lower half of the graphic's bounds, tied to it and right above
// it in its own layer, as the step "Drop Text" or "Drop Centered Text". A graphic of a layer
// that is not active is reached by making its layer active for the insertion; the user's layer
// states are back afterwards and after undo. Whether the text went in (not for a graphic in no
// layer).
bool insertTextInGraphic(CanvasContext &canvas, const QString &text, const std::shared_ptr<CLVGraphic> &graphic,
                         bool centred);
// The same with the contents the function makes for the new area (from its base attributes);
// answers the area, none when nothing went in.
std::shared_ptr<CLVTextArea> insertContainedTextArea(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, bool centred,
                                                     const std::function<AttributedText(const CLVTextArea &)> &contents);
// The front-most graphic of the visible, unlocked layers (the top layer first) that takes text
// and whose bounds hold the point; none.
[[nodiscard]] std::shared_ptr<CLVGraphic> textTakingGraphicUnderPoint(const CanvasContext &canvas, Point point);
// Frees the text of each selected graphic, and each selected text, from its graphic ("Disconnect
// Text"): a plain text keeps the graphic's frame; a centred text is replaced by a plain text
// area of the same contents right above it, or, when empty, only unbound (without undo).
void disconnectTextFromSelection(CanvasContext &canvas);
// Frees the graphic's text as Disconnect Text frees it, without naming the step: the text box
// that stands free afterwards (the text itself, or the plain area that replaced a centred
// text); none when the text is not the graphic's or a centred text was empty.
std::shared_ptr<CLVTextArea> disconnectTextOfGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                                     const std::shared_ptr<CLVTextArea> &text);
// Whether some selected graphic holds a text or some selected text is held by a graphic.
[[nodiscard]] bool anySelectedTextConnected(const CanvasContext &canvas);

// Starts or ends in-place editing of the selected text: one plain text area being edited stops
// being edited; otherwise the selected plain area, or the text inside the selected graphic, is
// edited. Of several selected, the first plain area becomes the only selection and is edited.
void editTextAction(CanvasContext &canvas);

// A drop nearer the graphic's centre than its bounds' origin gives centred text.
[[nodiscard]] bool dropGivesCenteredText(const CLVGraphic &graphic, Point point);

} // namespace velloran
