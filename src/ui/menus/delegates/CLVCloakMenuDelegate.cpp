#include "ui/menus/delegates/CLVCloakMenuDelegate.h"

#include "ui/menus/delegates/MenuFrontDrawing.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuCanvas.h"

#include <QMenu>

namespace velloran {

void CLVCloakMenuDelegate::menuNeedsUpdate(QMenu *menu)
{
    MenuCanvas *canvas = menuFrontCanvas(validation_);
    if (!menu || !canvas)
        return;
    if (menu == validation_.submenuAtTagPath({500000, 9516000}))
        canvas->prepareCloakCheckmarks();
    else if (menu == validation_.submenuAtTagPath({500000, 9516000, 9516004}))
        canvas->prepareCloakLayerVerticesSubmenu();
    else if (menu == validation_.submenuAtTagPath({500000, 9516000, 9516005}))
        canvas->prepareCloakLayerGuidelinesSubmenu();
}

std::optional<bool> CLVCloakMenuDelegate::menuHasKeyEquivalent(QMenu *, const QKeyEvent &, QAction **)
{
    return false;
}

} // namespace velloran
