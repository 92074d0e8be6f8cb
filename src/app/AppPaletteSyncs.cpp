#include "AppPaletteSyncs.h"

#include "foundation/PanelSync.h"
#include "ui/palettes/style/CLVStylePanel.h"

namespace velloran {

void syncStylePaletteWhenShown()
{
    CLVStylePanel &palette = CLVStylePanel::sharedPanelController();
    if (palette.isPanelVisible())
        syncManagerRequest(&palette, &SyncTarget::syncPanel);
}

} // namespace velloran
