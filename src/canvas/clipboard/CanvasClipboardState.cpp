// Drags over the canvas: refused unless they offer a kind the canvas takes, come from elsewhere
// than this canvas (or, for layers, this window), and the clipboard's drop handler wants them;
// the drop itself is the handler's. Also the canvas's paste memory.

#include "canvas/clipboard/CanvasClipboardState.h"

#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasDropHandler.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "canvas/clipboard/CLVPasteMemory.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace velloran {

CanvasClipboardState::CanvasClipboardState(CanvasContext &canvas)
    : canvas_(canvas), pasteMemory_(std::make_unique<CLVPasteMemory>()),
      pendingPasteboards_(std::make_unique<CanvasPendingPasteboards>())
{
    pasteMemory_->setCanvas(&canvas_);
}

CanvasClipboardState::~CanvasClipboardState() = default;

const QStringList &CanvasClipboardState::dragTypesAllowed() const
{
    return canvasAcceptedTypes();
}

void CanvasClipboardState::setPasteMemory(std::unique_ptr<CLVPasteMemory> memory)
{
    pasteMemory_ = std::move(memory);
    if (pasteMemory_)
        pasteMemory_->setCanvas(&canvas_);
}

void CanvasClipboardState::forget()
{
    pasteMemory_.reset();
}

namespace {

// A drag out of this canvas, or of layers out of this window's layers list, is never dropped
// back where it came from.
bool dragComesFromOwnWindow(const QWidget &view, const QDropEvent &event)
{
    const auto *source = qobject_cast<const QWidget *>(event.source());
    if (!source)
        return false;
    if (source == &view || view.isAncestorOf(source))
        return true;
    return source->window() == view.window() && event.mimeData()
           && hasPasteboardData(*event.mimeData(), kLayerPasteboardType);
}

Point documentPointOf(const CanvasContext &canvas, const QDropEvent &event)
{
    return canvas.geometry().deviceToDocument({event.position().x(), event.position().y()});
}

} // namespace

bool CanvasClipboardState::dragMayDrop(const QDropEvent &event, const QWidget &canvasWidget) const
{
    const QMimeData *data = event.mimeData();
    return canvas_.controller() && canvas_.document() && dropHandler_ && data
           && mimeDataOffersAnyType(*data, dragTypesAllowed()) && !dragComesFromOwnWindow(canvasWidget, event);
}

Qt::DropAction CanvasClipboardState::dragOperationFor(const QDropEvent &event, const QWidget &canvasWidget) const
{
    if (!dragMayDrop(event, canvasWidget))
        return Qt::IgnoreAction;
    return dropHandler_->dragOperation(*event.mimeData(), documentPointOf(canvas_, event), event.possibleActions());
}

void CanvasClipboardState::dragMove(QDropEvent &event, const QWidget &canvasWidget) const
{
    const Qt::DropAction action = dragOperationFor(event, canvasWidget);
    if (action == Qt::IgnoreAction) {
        // An enter refused would stop the moves of the drag over the widget.
        if (event.type() == QEvent::DragEnter && dragMayDrop(event, canvasWidget)) {
            event.setDropAction(Qt::IgnoreAction);
            event.accept();
            return;
        }
        event.ignore();
        return;
    }
    event.setDropAction(action);
    event.accept();
}

void CanvasClipboardState::drop(QDropEvent &event, const QWidget &canvasWidget) const
{
    const Qt::DropAction action = dragOperationFor(event, canvasWidget);
    if (action == Qt::IgnoreAction || !dropHandler_->performDrop(*event.mimeData(), documentPointOf(canvas_, event), action)) {
        event.ignore();
        return;
    }
    event.setDropAction(action);
    event.accept();
}

} // namespace velloran
