// Graphics dragged from another drawing window (or copied there and dragged as data) dropped on
// the canvas: they go into the active layer where the dragged picture was let go, are selected,
// and the step is named "Drop from another drawing". A drag that brings no graphics copy goes on
// to the next handler (text, for now).
//
// Where the picture was let go: the drag carries the vector from the dragged graphics' visible
// bottom-left corner to the mouse-down point, so that corner lands at the drop point less that
// vector; without it the corner lands at the drop point.
#pragma once

#include "canvas/CanvasDropHandler.h"

namespace velloran {

class CLVDocumentView;

class CanvasGraphicsDropHandler : public CanvasDropHandler {
public:
    CanvasGraphicsDropHandler(CLVDocumentView &view, CanvasDropHandler &next) : view_(view), next_(next) {}

    [[nodiscard]] Qt::DropAction dragOperation(const QMimeData &data, Point point, Qt::DropActions possible) override;
    bool performDrop(const QMimeData &data, Point point, Qt::DropAction action) override;

private:
    CLVDocumentView &view_;
    CanvasDropHandler &next_;
};

// Whether the drag brings graphics: a graphics copy (binary or JSON, under its MIME name or its
// identifier), and no layers of another window's drawer, which go before them.
[[nodiscard]] bool dragLeadsWithGraphics(const QMimeData &data);

// Inserts the graphics the data holds as described above; false, with nothing changed, when it
// holds none the document can read.
bool dropGraphicsOnCanvas(CLVDocumentView &view, const QMimeData &data, Point point);

} // namespace velloran
