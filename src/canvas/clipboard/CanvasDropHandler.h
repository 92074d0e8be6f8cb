// What the canvas hands a drop to. The canvas accepts a drag only when it offers one of the
// kinds the canvas registers; what a drop does with its data (insert graphics, an image, a file,
// text; apply a pattern or hatch to the graphic under it) belongs to the clipboard, which
// implements this and installs itself on the view.
#pragma once

#include "platform/Geometry.h"

#include <Qt>

class QMimeData;

namespace velloran {

class CanvasDropHandler {
public:
    virtual ~CanvasDropHandler() = default;

    // The operation a drag would have at a document point: Qt::IgnoreAction refuses it.
    [[nodiscard]] virtual Qt::DropAction dragOperation(const QMimeData &data, Point point,
                                                       Qt::DropActions possible) = 0;
    // Performs the drop at a document point; false when nothing was taken.
    virtual bool performDrop(const QMimeData &data, Point point, Qt::DropAction action) = 0;
};

} // namespace velloran
