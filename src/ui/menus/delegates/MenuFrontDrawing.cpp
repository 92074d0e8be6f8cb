/*
 * Asks the validation's host for the controller on each call and keeps nothing, so a result
 * describes the main window of that moment and is null without a controller.
 */
#include "ui/menus/delegates/MenuFrontDrawing.h"

#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuPreparationHosts.h"

namespace velloran {

MenuCanvas *menuFrontCanvas(const AppMenuValidation &validation)
{
    const MenuWindowController *controller = validation.host().mainWindowController();
    return controller ? controller->canvas() : nullptr;
}

MenuDrawingDocument *menuFrontDocument(const AppMenuValidation &validation)
{
    const MenuWindowController *controller = validation.host().mainWindowController();
    return controller ? controller->document() : nullptr;
}

} // namespace velloran
