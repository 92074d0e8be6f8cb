#include "ui/menus/delegates/CLVOutlineMenuDelegate.h"

#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/delegates/MenuFrontDrawing.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

constexpr double kOutlineThickerAbove = 1.1;
constexpr double kOutlineThinnerBelow = 0.9;

void setOutlineMenuItem(QAction *item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

void checkOutlineMenuItem(QAction *item, bool checked)
{
    setMenuItemState(item, checked ? MenuItemState::On : MenuItemState::Off);
}

} // namespace

void CLVOutlineMenuDelegate::menuNeedsUpdate(QMenu *menu)
{
    if (!menu)
        return;
    if (menu == validation_.submenuAtTagPath({500000, 9524000})) {
        prepareOutlineSubmenu(*menu);
    } else if (menu == validation_.submenuAtTagPath({500000, 9524000, 9524002})) {
        if (MenuCanvas *canvas = menuFrontCanvas(validation_))
            canvas->prepareOutlineLayersSubmenu();
    }
}

void CLVOutlineMenuDelegate::prepareOutlineSubmenu(QMenu &menu)
{
    QAction *outline = menuItemWithTag(&menu, 9524001);
    QAction *layers = menuItemWithTag(&menu, 9524002);
    QAction *thicker = menuItemWithTag(&menu, 9524003);
    QAction *thinner = menuItemWithTag(&menu, 9524004);
    const MenuDrawingDocument *document = menuFrontDocument(validation_);
    if (!document) {
        for (QAction *item : {outline, layers, thicker, thinner})
            setOutlineMenuItem(item, false);
        checkOutlineMenuItem(thicker, false);
        checkOutlineMenuItem(thinner, false);
        return;
    }
    for (QAction *item : {outline, thicker, thinner})
        setOutlineMenuItem(item, true);
    const double fraction = document->outlineLinewidthFraction();
    checkOutlineMenuItem(thicker, fraction > kOutlineThickerAbove);
    checkOutlineMenuItem(thinner, fraction < kOutlineThinnerBelow);
    if (document->outlineDrawing()) {
        checkOutlineMenuItem(outline, true);
        setOutlineMenuItem(layers, true);
    } else {
        checkOutlineMenuItem(outline, false);
        setOutlineMenuItem(layers, document->layerCount() > 1);
    }
}

std::optional<bool> CLVOutlineMenuDelegate::menuHasKeyEquivalent(QMenu *, const QKeyEvent &, QAction **)
{
    return false;
}

} // namespace velloran
