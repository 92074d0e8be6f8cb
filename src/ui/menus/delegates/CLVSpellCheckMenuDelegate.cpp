#include "ui/menus/delegates/CLVSpellCheckMenuDelegate.h"

#include "ui/context/MenuItemFields.h"
#include "ui/menus/delegates/MenuFrontDrawing.h"
#include "ui/menus/delegates/MenuKeyScan.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuCanvas.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace velloran {

void CLVSpellCheckMenuDelegate::menuNeedsUpdate(QMenu *)
{
    validation_.prepareTextSpellingMenus();
}

std::optional<bool> CLVSpellCheckMenuDelegate::menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                                    QAction **item)
{
    QAction *deciding = menu ? menuItemDecidingKey(*menu, event) : nullptr;
    if (!deciding || !menuKeyFlagsHeld(menuItemKeyEquivalent(deciding).mask, menuKeyMaskOfEvent(event)))
        return false;
    MenuCanvas *canvas = menuFrontCanvas(validation_);
    if (!canvas)
        return false;
    canvas->prepareValidateText();
    if (!canvas->textValidateMenuItem(deciding))
        return false;
    if (item)
        *item = deciding;
    return true;
}

} // namespace velloran
