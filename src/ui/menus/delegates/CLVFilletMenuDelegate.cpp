#include "ui/menus/delegates/CLVFilletMenuDelegate.h"

#include "ui/menus/validation/AppMenuValidation.h"

namespace velloran {

void CLVFilletMenuDelegate::menuNeedsUpdate(QMenu *)
{
    validation_.prepareRecentFilletsMenu();
}

} // namespace velloran
