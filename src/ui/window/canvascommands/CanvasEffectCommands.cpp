// Tools > Convert's effect items and the annotation conversions: shadow angles aligned, dashes
// into strokes or swapped with spaces, shadows separated, images back to vector graphics and
// placed PDF pages ungrouped, text into annotations and back (canvas/commands/
// CanvasEffectConversions.h).
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/commands/CanvasEffectConversions.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"

namespace velloran {

namespace {

// The dash palette swaps the lead graphic's dashes and spaces in the canvas's drawing, as one
// step of its own.
void performDashesToSpaces(CLVDocumentView &view, QObject *)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document)
        return;
    CLVDashesPanel &palette = CLVDashesPanel::sharedPanelController();
    if (palette.inspectingDocument().get() != document)
        palette.setInspectingDocument(document->shared_from_this());
    palette.dashesToSpaces();
}

const CanvasCommandEntry kEffectCommands[] = {
    {"alignShadowAngles:", [](CLVDocumentView &view, QObject *) { alignShadowAngles(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return canAlignShadowAngles(canvasContextOf(view)); }},
    {"dashesToStrokes:", [](CLVDocumentView &view, QObject *) { dashesToStrokes(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return allSelectedHaveDashes(canvasContextOf(view)); }},
    {"dashesToSpaces:", performDashesToSpaces, [](CLVDocumentView &view, QAction *) { return allSelectedHaveDashes(canvasContextOf(view)); }},
    {"separateEffects:", [](CLVDocumentView &view, QObject *) { separateEffects(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return allSelectedCanSeparateEffects(canvasContextOf(view)); }},
    {"convertToVectorGraphic:", [](CLVDocumentView &view, QObject *) { convertSelectedToVectorGraphics(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return allSelectedCanConvertToVectorGraphic(canvasContextOf(view)); }},
    {"ungroupPDFAction:", [](CLVDocumentView &view, QObject *) { convertSelectedToVectorGraphics(canvasContextOf(view), true); },
     [](CLVDocumentView &view, QAction *) { return selectionCanUngroupPdf(canvasContextOf(view)); }},
    {"convertTextToAnnotation:", [](CLVDocumentView &view, QObject *) { convertTextToAnnotation(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return anySelectedIsTextArea(canvasContextOf(view)); }},
    {"convertAnnotationToText:", [](CLVDocumentView &view, QObject *) { convertAnnotationToText(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return anySelectedHasAnnotation(canvasContextOf(view)); }},
    {"annotationTextEditingAction:",
     [](CLVDocumentView &, QObject *) { CLVAnnotatePanel::sharedPanelController().beginTypingOnLeadPath(); },
     [](CLVDocumentView &, QAction *) { return true; }},
    {"convertAnnotationToBezier:", [](CLVDocumentView &view, QObject *) { convertAnnotationToBezier(canvasContextOf(view)); },
     [](CLVDocumentView &view, QAction *) { return anySelectedHasAnnotation(canvasContextOf(view)); }},
};

} // namespace

CanvasCommandSet effectCommands()
{
    return kEffectCommands;
}

} // namespace velloran
