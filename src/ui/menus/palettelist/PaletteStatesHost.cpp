#include "ui/menus/palettelist/PaletteStatesHost.h"

#include "model/document/CLVPanelStates.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"

namespace velloran {

void PaletteStatesHost::grabPanelStates(CLVPanelStates &states)
{
    grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), fields_);
}

void PaletteStatesHost::setPanelStates(const CLVPanelStates &states)
{
    // The gradient palette's burst shapes come back with the launch's palette states.
    CLVGradientFillPanel::restoreReferenceGraphics(states.referenceGraphics());
    // The pattern palette's image-file sheets start in the colour-list folder kept with them.
    CLVPatternPanel::restoreColorListFolder(states.colorListPath());
    orderPanelsWithWindowArray(velloran::setPanelStates(states, fields_));
}

void PaletteStatesHost::detachPanelsFromDocument(const CLVDocument *document)
{
    for (CLVPanel *panel : CLVPanel::allParameterPanels()) {
        if (panel->inspectingDocument().get() == document)
            panel->setInspectingDocument(nullptr);
    }
    // The graphic inspector lets go of its records of the drawing, shown or not.
    if (CLVGInspectorPanel *inspector = CLVGInspectorPanel::existingPanel())
        inspector->closingDocument(document);
}

} // namespace velloran
