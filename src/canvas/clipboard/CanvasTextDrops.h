// Text dragged onto the canvas from another program (or another window): dropped on a text area
// it goes into that area at the character under the pointer; on a graphic that takes text (of
// any visible, unlocked layer) it becomes a new text area in that graphic, centred when dropped
// nearer the graphic's centre than its corner; anywhere else it becomes a new text area at the
// drop point, sized to its text, as the step "Drop Text". The canvas's drag destination
// (CanvasDropDestination.h) hands it the plain text of a drag whose first kind is text (rich
// text comes in by its plain form until the text system reads rich text).
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVDocumentView;
class CLVTextArea;

// The text area that a drop at the point goes into: the first selected area whose drawing bounds
// hold the point, else the top-most such area of the active layer; none when there is none.
[[nodiscard]] std::shared_ptr<CLVTextArea> orderedTextUnderPoint(CLVDocumentView &view, Point point);

// The area under the point takes the text; when there is none, or it refuses (an area with no
// text laid out), a new area is made at the point. Whether any text was placed.
bool dropTextOnCanvas(CLVDocumentView &view, const QString &text, Point point);

} // namespace velloran
