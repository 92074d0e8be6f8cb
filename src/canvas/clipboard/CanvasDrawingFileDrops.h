// Drawing files dropped on the canvas: each native drawing (XML, JSON or the binary form) among
// the dropped files is read and its graphics are inserted into this drawing, a drawing of one
// layer into the active layer, one of several as the user answers on a sheet. Drops of anything
// else go on to the next handler.
#pragma once

#include "canvas/CanvasDropHandler.h"

#include <QStringList>

namespace velloran {

class CLVDocumentView;

class CanvasDrawingFileDropHandler : public CanvasDropHandler {
public:
    CanvasDrawingFileDropHandler(CLVDocumentView &view, CanvasDropHandler &next) : view_(view), next_(next) {}

    [[nodiscard]] Qt::DropAction dragOperation(const QMimeData &data, Point point, Qt::DropActions possible) override;
    bool performDrop(const QMimeData &data, Point point, Qt::DropAction action) override;

private:
    CLVDocumentView &view_;
    CanvasDropHandler &next_;
};

// The local files among the drag's that are native drawings, in the drag's order.
[[nodiscard]] QStringList droppedDrawingFiles(const QMimeData &data);

} // namespace velloran
