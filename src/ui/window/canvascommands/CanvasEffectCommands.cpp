// Tools > Convert's effect items and the annotation conversions: shadow angles aligned, dashes
// into strokes or swapped with spaces, shadows separated, images back to vector graphics and
// placed PDF pages ungrouped, text into annotations and back (canvas/commands/
// CanvasEffectConversions.h).
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/commands/CanvasEffectConversions.h"
#include "model/document/CLVDocument.h"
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
    {"alignShadowAngles:", [](CLVDocumentView &view, QObject *) { alignShadowAngles(view); },
     [](CLVDocumentView &view, QAction *) { return canAlignShadowAngles(view); }},
    {"dashesToStrokes:", [](CLVDocumentView &view, QObject *) { dashesToStrokes(view); },
     [](CLVDocumentView &view, QAction *) { return allSelectedHaveDashes(view); }},
    {"dashesToSpaces:", performDashesToSpaces, [](CLVDocumentView &view, QAction *) { return allSelectedHaveDashes(view); }},
    {"separateEffects:", [](CLVDocumentView &view, QObject *) { separateEffects(view); },
     [](CLVDocumentView &view, QAction *) { return allSelectedCanSeparateEffects(view); }},
    {"convertToVectorGraphic:", [](CLVDocumentView &view, QObject *) { convertSelectedToVectorGraphics(view); },
     [](CLVDocumentView &view, QAction *) { return allSelectedCanConvertToVectorGraphic(view); }},
    {"ungroupPDFAction:", [](CLVDocumentView &view, QObject *) { convertSelectedToVectorGraphics(view, true); },
     [](CLVDocumentView &view, QAction *) { return selectionCanUngroupPdf(view); }},
    {"convertTextToAnnotation:", [](CLVDocumentView &view, QObject *) { convertTextToAnnotation(view); },
     [](CLVDocumentView &view, QAction *) { return anySelectedIsTextArea(view); }},
    {"convertAnnotationToText:", [](CLVDocumentView &view, QObject *) { convertAnnotationToText(view); },
     [](CLVDocumentView &view, QAction *) { return anySelectedHasAnnotation(view); }},
};

} // namespace

CanvasCommandSet effectCommands()
{
    return kEffectCommands;
}

} // namespace velloran
