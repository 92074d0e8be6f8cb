/*
 * Answers which clipboard and drag types the application handles, and turns copied graphics into a
 * new drawing. The type queries map pasteboard names to MIME types, the form in which Qt reports
 * what the clipboard offers. The new drawing is opened first, then fetched as the front window's
 * controller, so the paste relies on the opening having put its window in front.
 */
#include "AppClipboard.h"

#include "AppDocumentWindows.h"
#include "application/AppLaunchHosts.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasGraphicsDrops.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasBeep.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velloran {

namespace {

// Used for both the left and the top margin of the pasted copy, in canvas units.
constexpr double kPastedInset = 36;

} // namespace

AppClipboard::AppClipboard(CLVAppDocController &documents, AppDocumentWindows &windows, AppLaunchHost &alerts)
    : documents_(documents), windows_(windows), alerts_(alerts)
{
}

QStringList AppClipboard::canvasPasteboardTypes() const
{
    return {mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)),
            mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
            mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType))};
}

QString AppClipboard::bezierPathDragType() const
{
    return mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType));
}

QStringList AppClipboard::preferencePasteTypes() const
{
    return factoryPasteMimeTypes();
}

QStringList AppClipboard::applicationTextTypes() const
{
    return {QString::fromLatin1(kPlainTextMimeType)};
}

QStringList AppClipboard::clipboardOfferedTypes() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Qt may have no clipboard data to give; that reads as nothing offered.
    return data ? data->formats() : QStringList{};
}

void AppClipboard::newDrawingFromClipboard()
{
    // Only graphics paste onto the canvas yet: anything else would open an empty drawing.
    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    if (!offered || !mimeDataOffersGraphics(*offered)) {
        canvasBeep();
        return;
    }
    CLVError error;
    if (!documents_.openUntitledDocumentAndDisplay(true, &error)) {
        alerts_.showAlert(AlertSeverity::Warning, error.description(), error.recoverySuggestion());
        return;
    }
    // Fetched again because the clipboard owns this object and may replace it while the drawing
    // opens; the earlier pointer is not reused.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    CLVDocumentController *controller = windows_.frontController();
    if (!data || !controller || !controller->documentView())
        return;
    // The copy's bottom-left corner goes where its top-left lands half an inch into the canvas.
    CLVDocument *document = controller->document();
    if (!document)
        return;
    // The copy's height, read into a scratch drawing so that the new one takes the copy once.
    CLVDocument scratch;
    // Declared after the scratch drawing, so these graphics are released before the drawing they
    // were read into.
    ClipboardGraphics graphics = graphicsFromMimeData(scratch, *data);
    // The bounds are generated before the union of them is measured below.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->generateAllBounds();
    // With y growing downwards, a copy 100 high is dropped at (36, 136), which puts its top edge
    // at 36. An empty copy counts as height 0.
    const double height = graphics.empty() ? 0 : document->visibleBoundsForGraphics(graphics).size.height;
    (void)dropGraphicsOnCanvas(*controller->documentView(), *data, Point{kPastedInset, kPastedInset + height});
}

} // namespace velloran
