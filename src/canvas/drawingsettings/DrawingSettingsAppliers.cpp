#include "canvas/drawingsettings/DrawingSettingsClipboard.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/snapping/CLVGridPair.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/commands/CanvasStepNaming.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "model/ruler/CLVRulerStyle.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QPointer>

namespace velloran {

namespace {

constexpr char kPagesSpecDidChange[] = "PagesSpecDidChange";
constexpr char kGridDidChange[] = "GridDidChange";

DocumentWindowParts *windowPartsOf(const CLVDocumentView &view)
{
    CLVDocumentController *controller = view.graphicController();
    return controller ? controller->windowParts() : nullptr;
}

// Undo calls the applier again through the canvas, while it is still there.
template <typename Settings>
void registerApplierUndo(CLVDocumentView &view, CLVDocument &document, const Settings &old,
                         void (*applier)(CLVDocumentView &, const Settings &))
{
    QPointer<CLVDocumentView> canvas(&view);
    document.undoManager().registerUndo(&view, [canvas, old, applier] {
        if (canvas)
            applier(*canvas, old);
    });
}

} // namespace

DrawingSettingsWindow *drawingSettingsWindow(const CLVDocumentView &view)
{
    DocumentWindowParts *parts = windowPartsOf(view);
    return parts ? parts->drawingSettingsWindow() : nullptr;
}

CLVGridPair *drawingGridPair(const CLVDocumentView &view)
{
    CLVDocument *document = view.graphicDocument();
    return document && document->gridPair() ? document->gridPair()->windowGridPair() : nullptr;
}

void pastePrintInfo(CLVDocumentView &view, const CLVPrintInfo &printInfo)
{
    CLVDocument *document = view.graphicDocument();
    if (!document)
        return;
    registerApplierUndo(view, *document, document->clvPrintInfo(), &pastePrintInfo);
    CLVPrintInfo installed = printInfo;
    installed.loadPaperSize();
    document->setCLVPrintInfo(installed);
    if (DocumentWindowParts *parts = windowPartsOf(view))
        parts->setViews();
    if (DrawingSettingsWindow *window = drawingSettingsWindow(view))
        window->syncPageSetupPalette();
}

void pastePagesSpec(CLVDocumentView &view, const CLVPagesSpec &pagesSpec)
{
    CLVDocument *document = view.graphicDocument();
    if (!document)
        return;
    registerApplierUndo(view, *document, document->pagesSpec(), &pastePagesSpec);
    document->setPagesSpec(pagesSpec);
    DocumentWindowParts *parts = windowPartsOf(view);
    DrawingSettingsWindow *window = drawingSettingsWindow(view);
    if (parts) {
        const bool rulersAgree = parts->isRulerOn() == pagesSpec.displayRulers();
        const bool barAgrees = parts->attributesBarVisible() == pagesSpec.displayAttributesBar();
        if (rulersAgree && barAgrees) {
            parts->setViews();
        } else if (window) {
            if (!rulersAgree)
                window->setRulerOn();
            if (!barAgrees)
                window->setAttributesBarOn();
        }
    }
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPagesSpecDidChange), document);
    view.setNeedsDisplay();
    if (window)
        window->syncPagesPalette();
}

void pasteScale(CLVDocumentView &view, const CLVScale &scale)
{
    CLVDocument *document = view.graphicDocument();
    CLVLayer *active = document ? document->activeLayer() : nullptr;
    if (!active || document->layers().empty())
        return;
    const CLVScale undoScale = active->clvScale();
    const auto apply = [&scale, &undoScale](CLVLayer &layer) {
        layer.setCLVScale(scale, undoScale, false);
        postScaleChangedNotification(&layer);
    };
    if (document->layers().size() == 1) {
        apply(*active);
    } else if (document->independentLayerScales()) {
        CLVLayer *target = document->layerWithName(document->scalePanelInspectingLayerName());
        apply(target ? *target : *active);
    } else {
        for (const std::shared_ptr<CLVLayer> &layer : document->layers())
            apply(*layer);
    }
    nameRegisteredStep(document->undoManager(), clvLocalizedString(QStringLiteral("Paste Scale")));
}

void pasteGridPair(CLVDocumentView &view, const CLVGridPair &gridPair)
{
    CLVDocument *document = view.graphicDocument();
    if (CLVGridPair *current = drawingGridPair(view)) {
        registerApplierUndo(view, *document, CLVGridPair(*current), &pasteGridPair);
        current->loadPropertyListRepresentation(gridPair.propertyListRepresentation());
        if (DrawingSettingsWindow *window = drawingSettingsWindow(view))
            window->linkGrid();
        view.setNeedsDisplay();
    }
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChange), document);
}

void pasteRulerStyle(CLVDocumentView &view, const CLVRulerStyle &rulerStyle)
{
    CLVDocument *document = view.graphicDocument();
    DrawingSettingsWindow *window = drawingSettingsWindow(view);
    const CLVRulerStyle *current = window ? window->windowRulerStyle() : nullptr;
    if (!document || !current)
        return;
    registerApplierUndo(view, *document, CLVRulerStyle(*current), &pasteRulerStyle);
    window->setWindowRulerStyle(rulerStyle);
    if (document->pagesSpec().displayRulers())
        if (DocumentWindowParts *parts = windowPartsOf(view))
            parts->invalidateGraphicRulers();
    // A measuring tape on the canvas shows its read-outs in the ruler's units.
    if (CanvasTape *tape = view.cursorTracking().tape(); tape && document->cursorMode() != 0)
        tape->showReadOutsWithCursorPoint(tape->cursorTapePoint());
}

} // namespace velloran
