// Drags over the canvas: refused unless they offer a kind the canvas takes, come from elsewhere
// than this canvas (or, for layers, this window), and the clipboard's drop handler wants them;
// the drop itself is the handler's. Also the view's paste memory.

#include "canvas/CLVDocumentView.h"

#include "canvas/CanvasDragTypes.h"
#include "canvas/CanvasDropHandler.h"
#include "canvas/CLVPasteMemory.h"

#include <QDropEvent>
#include <QMimeData>

namespace velloran {

const QStringList &CLVDocumentView::dragTypesAllowed() const
{
    return canvasAcceptedTypes();
}

void CLVDocumentView::setPasteMemory(std::unique_ptr<CLVPasteMemory> memory)
{
    pasteMemory_ = std::move(memory);
    if (pasteMemory_)
        pasteMemory_->setGraphicView(this);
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

} // namespace

Qt::DropAction CLVDocumentView::dragOperationFor(const QDropEvent &event) const
{
    const QMimeData *data = event.mimeData();
    if (!controller_ || !document_ || !dropHandler_ || !data || !mimeDataOffersAnyType(*data, dragTypesAllowed())
        || dragComesFromOwnWindow(*this, event))
        return Qt::IgnoreAction;
    const Point point = geometry_.deviceToDocument({event.position().x(), event.position().y()});
    return dropHandler_->dragOperation(*data, point, event.possibleActions());
}

void CLVDocumentView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void CLVDocumentView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = dragOperationFor(*event);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CLVDocumentView::dropEvent(QDropEvent *event)
{
    const Qt::DropAction action = dragOperationFor(*event);
    const Point point = geometry_.deviceToDocument({event->position().x(), event->position().y()});
    if (action == Qt::IgnoreAction || !dropHandler_->performDrop(*event->mimeData(), point, action)) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

} // namespace velloran
