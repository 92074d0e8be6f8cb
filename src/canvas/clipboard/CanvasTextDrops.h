// Text dragged onto the canvas from another program (or another window): dropped on a text area
// it goes into that area at the character under the pointer; on a graphic that takes text (of
// any visible, unlocked layer) it becomes a new text area in that graphic, centred when dropped
// nearer the graphic's centre than its corner; anywhere else it becomes a new text area at the
// drop point, sized to its text, as the step "Drop Text".
//
// The canvas counts the first of its drag kinds that a drag offers. This handler takes a drag
// whose first such kind is rich or plain text, and reads its plain text (rich text comes in by
// its plain form until the text system reads rich text). A drag that carries files belongs to
// file insertion, and every other kind to the drops that insert graphics, images and
// attributes: those are refused here, so that nothing is inserted from them.
#pragma once

#include "canvas/CanvasDropHandler.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocumentView;
class CLVTextArea;

class CanvasTextDropHandler : public CanvasDropHandler {
public:
    explicit CanvasTextDropHandler(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] Qt::DropAction dragOperation(const QMimeData &data, Point point, Qt::DropActions possible) override;
    bool performDrop(const QMimeData &data, Point point, Qt::DropAction action) override;

private:
    CLVDocumentView &view_;
};

// The plain text the drag brings, NUL characters removed; none when its first kind that the
// canvas takes is not text, or when it carries files.
[[nodiscard]] std::optional<QString> droppedCanvasText(const QMimeData &data, const QStringList &canvasTypes);

// The text area that a drop at the point goes into: the first selected area whose drawing bounds
// hold the point, else the top-most such area of the active layer; none when there is none.
[[nodiscard]] std::shared_ptr<CLVTextArea> orderedTextUnderPoint(CLVDocumentView &view, Point point);

// The area under the point takes the text; when there is none, or it refuses (an area with no
// text laid out), a new area is made at the point. Whether any text was placed.
bool dropTextOnCanvas(CLVDocumentView &view, const QString &text, Point point);

} // namespace velloran
