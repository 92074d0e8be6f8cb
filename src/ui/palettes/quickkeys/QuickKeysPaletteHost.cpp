// What the user tool palettes' host answers of the quick keys window.
#include "ui/palettes/quickkeys/CLVQuickKeyController.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"

namespace velloran {

bool UserToolPaletteSets::quickKeysWindowOpen() const
{
    return CLVQuickKeyController::sharedPanelVisible();
}

void UserToolPaletteSets::setQuickKeysHoldButtonOnUse(bool hold)
{
    if (CLVQuickKeyController::sharedPanelVisible())
        CLVQuickKeyController::sharedPanelController().setHoldButtonOnUse(hold);
}

} // namespace velloran
