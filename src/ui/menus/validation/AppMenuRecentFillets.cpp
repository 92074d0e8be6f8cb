// The recent fillets menu is rebuilt by the fillet commands, which keep the history; the
// validation only finds the submenu and hands it over as it opens.
#include "ui/menus/validation/AppMenuValidation.h"

#include <QMenu>

namespace velloran {

void AppMenuValidation::prepareRecentFilletsMenu()
{
    if (!recentFilletsPreparer_)
        return;
    if (QMenu *menu = submenuAtTagPath({600000, 621000, 621006}))
        recentFilletsPreparer_(*menu);
}

} // namespace velloran
