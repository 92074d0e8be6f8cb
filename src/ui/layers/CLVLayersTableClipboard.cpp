// The layers table's side of the layer clipboard: Edit > Copy and Paste while the table has the
// focus, the layers a row drag carries out, and layers dropped on the table from elsewhere.
#include "ui/layers/CLVLayersTableView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasLayersPaste.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/clipboard/ClipboardChangeCount.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>

namespace velloran {

namespace {

// QGuiApplication::clipboard needs a GUI application. Under a plain QCoreApplication this returns
// null, and paste then does nothing.
const QMimeData *generalPasteboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()->mimeData()
                                                                         : nullptr;
}

// The layers' data and their graphics' document data; PDF too when asked.
void writeLayers(QMimeData &data, CLVDocument &document, const CLVLayersTableView::LayerList &layers,
                 const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool withPdf)
{
    const QByteArray layerData = layersPasteboardData(layers);
    if (!layerData.isEmpty())
        data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)), layerData);
    // Layers without graphics still travel as layer data; only the document data and the PDF
    // depend on there being graphics.
    if (graphics.empty())
        return;
    if (const std::optional<QByteArray> graphicData = document.documentDataForGraphics(graphics))
        data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kGraphicPasteboardType)), *graphicData);
    if (!withPdf)
        return;
    if (const std::optional<QByteArray> pdf = document.PDFRepresentationForGraphics(graphics))
        data.setData(QString::fromLatin1(kPdfMimeType), *pdf);
}

} // namespace

// The order is the priority: pasteLayersFromPasteboard takes the first type it finds, so data
// holding both whole layers and copied graphics goes in as layers.
QStringList CLVLayersTableView::typesWeCanPaste()
{
    return {QString::fromLatin1(kLayerPasteboardType), QString::fromLatin1(kCopyPasteboardType),
            QString::fromLatin1(kCopyJSONPasteboardType)};
}

// Without a selection it returns before touching the clipboard, so the earlier contents stay.
void CLVLayersTableView::copy()
{
    const LayerList layers = selectedLayers();
    if (layers.empty() || !document_ || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    auto data = std::make_unique<QMimeData>();
    writeLayers(*data, *document_, layers, graphicsOnSelectedLayers(), true);
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void CLVLayersTableView::paste()
{
    if (const QMimeData *data = generalPasteboard())
        pasteLayersFromPasteboard(*data);
}

// The caller keeps the data object, and no PDF is made for it, unlike in copy.
void CLVLayersTableView::addOurLayersToPastboard(QMimeData &data) const
{
    const LayerList layers = selectedLayers();
    if (!layers.empty() && document_)
        writeLayers(data, *document_, layers, graphicsOnSelectedLayers(), false);
}

// New layers go in at the topmost selected row, or after the last layer when nothing is selected.
// Rows 2 and 4 give 2; no selection among five layers gives 5.
Index CLVLayersTableView::layersPasteIndex() const
{
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        return rows.front();
    return document_ ? Index(document_->layers().size()) : 0;
}

bool CLVLayersTableView::pasteLayersFromPasteboard(const QMimeData &data)
{
    return pasteLayersFromPasteboard(data, layersPasteIndex());
}

// The first type present settles the result: if its paste fails, later types aren't tried. The
// index counts for layer data only, since graphics go to the canvas.
bool CLVLayersTableView::pasteLayersFromPasteboard(const QMimeData &data, Index index)
{
    if (!document_)
        return false;
    for (const QString &type : typesWeCanPaste()) {
        // Held in a local so that the pointer from constData stays valid during the call below.
        const QByteArray name = type.toLatin1();
        if (!hasPasteboardData(data, name.constData()))
            continue;
        if (type != QLatin1String(kLayerPasteboardType)) {
            // Graphics copied on the canvas go into the active layer, as the canvas pastes them.
            const CLVDocumentController *controller = CLVDocumentController::of(document_->graphicController());
            CanvasContext *canvas = controller ? controller->canvasContext() : nullptr;
            return canvas && canvas->pasteMimeData(data, clipboardChangeCount(), CanvasContext::PastePlacement::Cascading);
        }
        // The namespace is needed because the member functions of the same name hide the free
        // function.
        const bool pasted = velloran::pasteLayersFromPasteboard(*document_, data, index);
        if (delegate_)
            delegate_->requestLayersDrawerSync();
        return pasted;
    }
    return false;
}

// The source is null for a drag from another program and another widget for one from a second
// window, so both count as external. The drag must also allow a copy or a move.
bool CLVLayersTableView::isExternalLayersDrag(const QDropEvent &event) const
{
    return event.source() != this && event.mimeData() && hasPasteboardData(*event.mimeData(), kLayerPasteboardType)
        && (event.possibleActions() & (Qt::CopyAction | Qt::MoveAction)) != 0;
}

void CLVLayersTableView::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt decides first by the model's own types; layer data it turns down is then accepted as a
    // copy.
    QTableView::dragEnterEvent(event);
    if (!event->isAccepted() && isExternalLayersDrag(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

} // namespace velloran
