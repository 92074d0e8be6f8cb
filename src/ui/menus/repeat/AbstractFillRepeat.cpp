/*
 * Connects the abstract fill to Repeat in two halves that meet only through the two action names.
 * One half logs those names with the menu title; the other puts handlers under them in a canvas's
 * table, where RepeatCommand finds them. Both halves must use the same constants, or Repeat finds
 * no handler to call.
 */
#include "ui/menus/repeat/AbstractFillRepeat.h"

#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"

#include <QAction>
#include <QMenu>

namespace velloran {

void offerAbstractFillRepeat(RepeatCommand &repeat, const MainMenu &menu)
{
    const QMenu *submenu = submenuWithTag(menu.topLevelMenuWithTag(kAbstractFillToolsMenuTag), kAbstractFillSubmenuTag);
    const QAction *item = menuItemWithTag(submenu, kAbstractFillMenuItemTag);
    if (!item)
        return;
    repeat.logRepeatWithTarget(nullptr, QString::fromLatin1(kAbstractFillActionName),
                               QString::fromLatin1(kAbstractFillEnabledActionName), menuItemTitle(item));
}

void addAbstractFillRepeatActions(ActionTable &canvasActions, CanvasAbstractFill &fill)
{
    canvasActions.addAction(QString::fromLatin1(kAbstractFillActionName), [&fill](QObject *) { fill.abstractFill(); });
    // For this query the sender is the answer collector RepeatCommand passes in; the result is
    // appended to it because handlers return nothing.
    canvasActions.addAction(QString::fromLatin1(kAbstractFillEnabledActionName), [&fill](QObject *sender) {
        appendRepeatEnabled(sender, fill.abstractFillMenuActionEnabled());
    });
}

} // namespace velloran
