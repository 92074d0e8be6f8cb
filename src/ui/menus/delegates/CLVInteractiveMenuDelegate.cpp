#include "ui/menus/delegates/CLVInteractiveMenuDelegate.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/ImageGraphicRole.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/delegates/MenuFrontDrawing.h"
#include "ui/menus/delegates/MenuKeyScan.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuCanvas.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace velloran {

namespace {

bool interactiveSubjectIsImage(const CLVGraphic &subject)
{
    return subject.role<ImageGraphicRole>() != nullptr;
}

bool interactiveSubjectIsTextArea(const CLVGraphic &subject)
{
    return textAreaGraphicOf(&subject) != nullptr;
}

// Scaling an interactive group already made: "as 515002" when it cannot go interactive.
bool interactiveSubjectCanGoScale(const MenuCanvas &canvas, const CLVGraphic &subject)
{
    return CLVInteractive::asInteractive(&subject) && canvas.interactiveCanGoScale(subject);
}

} // namespace

bool CLVInteractiveMenuDelegate::interactiveRuleAllows(int tag, const MenuCanvas &canvas, const CLVGraphic &subject)
{
    const bool isInteractive = CLVInteractive::asInteractive(&subject) != nullptr;
    const CLVGraphic *freeTransform = subject.role<FreeTransformGroupRole>() ? &subject : nullptr;
    switch (tag) {
    case 515001:
    case 515004:
    case 515005:
        return canvas.graphicCanGoInteractive(subject) || isInteractive;
    case 515002:
        if (canvas.graphicCanGoInteractive(subject))
            return !interactiveSubjectIsImage(subject) && !interactiveSubjectIsTextArea(subject);
        return interactiveSubjectCanGoScale(canvas, subject);
    case 515003:
        if (canvas.graphicCanGoInteractive(subject))
            return !interactiveSubjectIsImage(subject);
        return interactiveSubjectCanGoScale(canvas, subject);
    case 515006:
        return canvas.graphicCanGoInteractiveFreeTransform(subject) || freeTransform;
    case 515007:
        return canvas.graphicCanGoInteractivePivot(subject) || subject.role<PivotAngleRole>() != nullptr;
    case 515008: {
        const CLVAffineTrans *transform = freeTransform ? freeTransform->graphicTransform() : nullptr;
        return transform && transformIsNotIdentity(*transform);
    }
    default:
        return false;
    }
}

void CLVInteractiveMenuDelegate::menuNeedsUpdate(QMenu *menu)
{
    if (!menu || menu != validation_.submenuAtTagPath({500000, 515000}))
        return;
    if (MenuCanvas *canvas = menuFrontCanvas(validation_))
        canvas->prepareInteractiveCheckMarks();
}

std::optional<bool> CLVInteractiveMenuDelegate::menuHasKeyEquivalent(QMenu *menu, const QKeyEvent &event,
                                                                     QAction **item)
{
    QAction *deciding = menu ? menuItemDecidingKey(*menu, event) : nullptr;
    if (!deciding)
        return false;
    if (!menuKeyCommandFlagsEqual(menuItemKeyEquivalent(deciding).mask, menuKeyMaskOfEvent(event)))
        return false;
    const MenuCanvas *canvas = menuFrontCanvas(validation_);
    const std::shared_ptr<CLVGraphic> subject = canvas ? canvas->firstSelectedGraphic() : nullptr;
    if (!subject || !interactiveRuleAllows(menuItemTag(deciding), *canvas, *subject))
        return false;
    if (item)
        *item = deciding;
    return true;
}

} // namespace velloran
