// Text dragged onto the canvas from another program (or another window): dropped on a text area
// it goes into that area at the character under the pointer; on a graphic that takes text (of
// any visible, unlocked layer) it becomes a new text area in that graphic, centred when dropped
// nearer the graphic's centre than its corner; anywhere else it becomes a new text area at the
// drop point, sized to its text, as the step "Drop Text". A path that takes text is asked
// itself (CLVBezier::clvDropFromDraggingInfo): text dropped on the text its annotation lays
// along it stays out of the path; elsewhere the path gets a new text area of the dropped text,
// with its styles when the drag brought rich text, plain text in the style for new text
// otherwise. The canvas's drag destination (CanvasDropDestination.h) hands it the text of a
// drag whose first kind is text; text areas take rich text by its plain form.
#pragma once

#include "model/path/PathTextDrop.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>

class QMimeData;

namespace velloran {

class CanvasContext;
class CLVDocumentView;
class CLVTextArea;

// The text a drag carries: its RTF read into styled text when it has some that reads to text,
// else its plain text, NULs removed; neither without text. The location is left at zero.
[[nodiscard]] DroppedText droppedTextOfMimeData(const QMimeData &data);

// What a path asks of the canvas that a text is dropped on: the window's points in the
// document, the new text area in the path (as Text > Insert Text and Insert Center Text make
// it, one undo step "Drop Text" or "Drop Centered Text"), and the style for new text (the
// drawing's own where it keeps one for new text, else the program's, from the canvas's
// services).
class CanvasPathTextDropHost final : public PathTextDropHost {
public:
    explicit CanvasPathTextDropHost(CanvasContext &canvas) : canvas_(canvas) {}

    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override;
    void insertCenteredText(const AttributedText &text, CLVGraphic &graphic) override;
    void insertText(const AttributedText &text, CLVGraphic &graphic) override;
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> textStyleForNew() const override;

    // The inverse of convertPointFromWindow: where a document point lies in the window.
    [[nodiscard]] Point windowPointOfDocumentPoint(Point point) const;

private:
    CanvasContext &canvas_;
};

// The text area that a drop at the point goes into: the first selected area whose drawing bounds
// hold the point, else the top-most such area of the active layer; none when there is none.
[[nodiscard]] std::shared_ptr<CLVTextArea> orderedTextUnderPoint(CLVDocumentView &view, Point point);

// The area under the point takes the text, else the graphic under it that takes text; when there
// is none, or it refuses (an area with no text laid out), a new area is made at the point. Whether the drop was taken: not for a drag without
// text.
bool dropTextOnCanvas(CLVDocumentView &view, const DroppedText &drop, Point point);

} // namespace velloran
