/*
 * Applies an attribute dropped on the canvas by driving the shared palette panel for its kind, so
 * a drop takes the same route as a choice made in that panel. Patterns, hatches, brushes and fill
 * colours open a PaletteInspection on the view's canvas, check that the panel has graphics to work
 * on, and then apply the value. Dimensions go through the paste-special route instead. Apart from
 * fill colours, a drop that was applied then gives the undo step its own name.
 */
#include "ui/window/CanvasAttributeDropsQt.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/Color.h"
#include "foundation/LocalizedStrings.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/UndoManager.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/window/PaletteInspection.h"
#include "ui/window/PasteSpecialPalettes.h"

namespace velloran {

namespace {

// The name is the English text, used as the key for the localised one. A view without a document
// is left alone.
void nameDropStep(CLVDocumentView &view, const char *name)
{
    if (CLVDocument *document = canvasContextOf(view).document())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

} // namespace

void CanvasAttributeDropsQt::applyDroppedPattern(CLVDocumentView &view, const std::shared_ptr<const CLVPattern> &pattern)
{
    CLVPatternPanel &panel = CLVPatternPanel::sharedPanelController();
    {
        // The inspection must outlive both the query and the apply call, since both work through
        // the shared panel. The block ends it before the step is named.
        const PaletteInspection inspection(panel, canvasContextOf(view));
        // Returning here also skips the naming, so a drop with no target does not rename an undo
        // step it did not make.
        if (panel.graphicsForProcessing().empty())
            return;
        panel.applyPattern(pattern);
    }
    nameDropStep(view, "Drop Pattern");
}

void CanvasAttributeDropsQt::applyDroppedHatch(CLVDocumentView &view, const std::shared_ptr<const CLVHatch> &hatch)
{
    CLVHatchPanel &panel = CLVHatchPanel::sharedPanelController();
    {
        const PaletteInspection inspection(panel, canvasContextOf(view));
        if (panel.graphicsForProcessing().empty())
            return;
        panel.applyHatch(hatch);
    }
    nameDropStep(view, "Drop Hatch");
}

void CanvasAttributeDropsQt::applyDroppedFillColor(CLVDocumentView &view, const Color &color)
{
    CLVStylePanel &panel = CLVStylePanel::sharedPanelController();
    // Lasts to the end of the method, as no naming follows: a fill colour drop sets no action name
    // here.
    const PaletteInspection inspection(panel, canvasContextOf(view));
    if (!panel.graphicsForProcessing().empty())
        panel.setFillColor(color);
}

void CanvasAttributeDropsQt::applyDroppedDimension(CLVDocumentView &view,
                                                   const std::shared_ptr<const CLVDimensionAnnotation> &dimension)
{
    // A null dimension is refused before the call, and the step is named just when
    // applyPastedAttribute reports success. The dimension is passed as a shared pointer to its
    // annotation base, so it is shared and not copied here.
    if (dimension && applyPastedAttribute(view, {PasteSpecialKind::Dimension, std::shared_ptr<const CLVAnnotation>(dimension)}))
        nameDropStep(view, "Drop Dimension");
}

void CanvasAttributeDropsQt::applyDroppedBrush(CLVDocumentView &view, const std::shared_ptr<const CLVBrush> &brush)
{
    CLVBrushesPanel &panel = CLVBrushesPanel::sharedPanelController();
    {
        const PaletteInspection inspection(panel, canvasContextOf(view));
        if (panel.graphicsForProcessing().empty())
            return;
        // Runs inside the inspection block like the pattern and hatch drops; the name follows the
        // apply call so that it lands on the step just made.
        panel.applyBrush(brush);
    }
    nameDropStep(view, "Drop Brush");
}

} // namespace velloran
