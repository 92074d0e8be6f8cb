/*
 * Puts new page setup, page layout, scale, grid or ruler settings into the drawing and brings the
 * window, palettes and rulers into line with them. Each applier finds its target through the
 * canvas context and leaves the settings alone when that target is absent. Apart from the scale,
 * whose old value goes to the layers, an applier registers itself with a copy of the old settings
 * before it changes them, so an undo runs the same code as the paste.
 */
#include "canvas/drawingsettings/DrawingSettingsClipboard.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "model/grids/CLVGridPair.h"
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


namespace velloran {

namespace {

constexpr char kPagesSpecDidChange[] = "PagesSpecDidChange";
constexpr char kGridDidChange[] = "GridDidChange";

DocumentWindowParts *windowPartsOf(const CanvasContext &context)
{
    CanvasWindowControl *window = context.windowControl();
    return window ? window->windowParts() : nullptr;
}

// Undo calls the applier again through the canvas, while it is still there.
template <typename Settings>
void registerApplierUndo(CanvasContext &context, CLVDocument &document, const Settings &old,
                         void (*applier)(CanvasContext &, const Settings &))
{
    // The old settings are captured by value, since the applier overwrites the originals next.
    // With settings A and a paste of B, A is registered; undoing calls the applier with A, which
    // registers B on its way and so gives the redo. The weak reference keeps the undo stack from
    // holding the canvas alive.
    document.undoManager().registerUndo(context.notificationSender(), [canvas = context.weakReference(), old, applier] {
        if (const std::shared_ptr<CanvasContext> alive = canvas.lock())
            applier(*alive, old);
    });
}

} // namespace

DrawingSettingsWindow *drawingSettingsWindow(const CanvasContext &context)
{
    DocumentWindowParts *parts = windowPartsOf(context);
    return parts ? parts->drawingSettingsWindow() : nullptr;
}

// Null without a document or a grid pair, so a non-null result also proves that the context has a
// document.
CLVGridPair *drawingGridPair(const CanvasContext &context)
{
    CLVDocument *document = context.document();
    return document && document->gridPair() ? document->gridPair()->windowGridPair() : nullptr;
}

void pastePrintInfo(CanvasContext &context, const CLVPrintInfo &printInfo)
{
    CLVDocument *document = context.document();
    if (!document)
        return;
    // Must come before setCLVPrintInfo, or the undo would capture the pasted settings.
    registerApplierUndo(context, *document, document->clvPrintInfo(), &pastePrintInfo);
    CLVPrintInfo installed = printInfo;
    // The settings read from the clipboard ask the drawing's printers, which settle the paper.
    installed.setPrinters(&document->clvPrintInfo().printers());
    installed.loadPaperSize();
    document->setCLVPrintInfo(installed);
    if (DocumentWindowParts *parts = windowPartsOf(context))
        parts->setViews();
    if (DrawingSettingsWindow *window = drawingSettingsWindow(context))
        window->syncPageSetupPalette();
}

void pastePagesSpec(CanvasContext &context, const CLVPagesSpec &pagesSpec)
{
    CLVDocument *document = context.document();
    if (!document)
        return;
    registerApplierUndo(context, *document, document->pagesSpec(), &pastePagesSpec);
    document->setPagesSpec(pagesSpec);
    DocumentWindowParts *parts = windowPartsOf(context);
    DrawingSettingsWindow *window = drawingSettingsWindow(context);
    if (parts) {
        const bool rulersAgree = parts->isRulerOn() == pagesSpec.displayRulers();
        const bool barAgrees = parts->attributesBarVisible() == pagesSpec.displayAttributesBar();
        // When the window already shows what the spec asks for, refreshing the views is enough.
        // Otherwise only what differs is switched: with rulers showing, a spec without rulers and
        // the bar in agreement, setRulerOn runs and setAttributesBarOn does not.
        if (rulersAgree && barAgrees) {
            parts->setViews();
        } else if (window) {
            if (!rulersAgree)
                window->setRulerOn();
            if (!barAgrees)
                window->setAttributesBarOn();
        }
    }
    // Posted once the document has been given the new spec, so an observer that reads it back does
    // not get the old one.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPagesSpecDidChange), document);
    context.setNeedsDisplay();
    if (window)
        window->syncPagesPalette();
}

void pasteScale(CanvasContext &context, const CLVScale &scale)
{
    CLVDocument *document = context.document();
    CLVLayer *active = document ? document->activeLayer() : nullptr;
    if (!active || document->layers().empty())
        return;
    // Copied before the layers change, so that the value passed to setCLVScale does not move when
    // the active layer itself takes the new scale. No applier undo is registered here; setCLVScale
    // receives the old scale instead.
    const CLVScale undoScale = active->clvScale();
    const auto apply = [&scale, &undoScale](CLVLayer &layer) {
        layer.setCLVScale(scale, undoScale, false);
        postScaleChangedNotification(&layer);
    };
    if (document->layers().size() == 1) {
        apply(*active);
    } else if (document->independentLayerScales()) {
        // The scale panel may be inspecting a layer other than the active one. That layer gets the
        // scale, and the active one stands in when no layer has the name.
        CLVLayer *target = document->layerWithName(document->scalePanelInspectingLayerName());
        apply(target ? *target : *active);
    } else {
        for (const std::shared_ptr<CLVLayer> &layer : document->layers())
            apply(*layer);
    }
    nameRegisteredStep(document->undoManager(), clvLocalizedString(QStringLiteral("Paste Scale")));
}

void pasteGridPair(CanvasContext &context, const CLVGridPair &gridPair)
{
    CLVDocument *document = context.document();
    if (CLVGridPair *current = drawingGridPair(context)) {
        // The pair is loaded in place, so pointers to it stay valid; for the same reason the undo
        // needs a copy and not the pointer.
        registerApplierUndo(context, *document, CLVGridPair(*current), &pasteGridPair);
        current->loadPropertyListRepresentation(gridPair.propertyListRepresentation());
        if (DrawingSettingsWindow *window = drawingSettingsWindow(context))
            window->linkGrid();
        context.setNeedsDisplay();
    }
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGridDidChange), document);
}

void pasteRulerStyle(CanvasContext &context, const CLVRulerStyle &rulerStyle)
{
    CLVDocument *document = context.document();
    DrawingSettingsWindow *window = drawingSettingsWindow(context);
    // The style is reached through the drawing settings window, not the document, so without that
    // window there is nothing to replace or undo.
    const CLVRulerStyle *current = window ? window->windowRulerStyle() : nullptr;
    if (!document || !current)
        return;
    registerApplierUndo(context, *document, CLVRulerStyle(*current), &pasteRulerStyle);
    window->setWindowRulerStyle(rulerStyle);
    if (document->pagesSpec().displayRulers())
        if (DocumentWindowParts *parts = windowPartsOf(context))
            parts->invalidateGraphicRulers();
    // A measuring tape on the canvas shows its read-outs in the ruler's units.
    if (CanvasTape *tape = context.cursorTracking().tape(); tape && document->cursorMode() != 0)
        tape->showReadOutsWithCursorPoint(tape->cursorTapePoint());
}

} // namespace velloran
