/*
 * Captures and restores the palettes' panel states together with their window order, using the
 * same fields_ for both directions.
 */
#include "ui/palettes/layout/PaletteStatesHost.h"

#include "ui/palettes/layout/PaletteOrdering.h"
#include "ui/palettes/layout/PaletteStatesCapture.h"

namespace velloran {

void PaletteStatesHost::grabPanelStates(CLVPanelStates &states)
{
    grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), fields_);
}

void PaletteStatesHost::setPanelStates(const CLVPanelStates &states)
{
    // The qualification is needed because the member of the same name hides the free function.
    orderPanelsWithWindowArray(velloran::setPanelStates(states, fields_));
}

} // namespace velloran
