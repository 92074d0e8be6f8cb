// The recent fillets menu, rebuilt from the fillet history each time it opens. Its items carry
// no action name of their own: they are enabled here (the menu's automatic enabling is off) and
// send their action through the responder chain when chosen.
#include "ui/menus/validation/AppMenuValidation.h"

#include "application/AppDelegateFields.h"
#include "foundation/LocalizedStrings.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuItemFields.h"
#include "ui/menus/MenuItemTags.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

// History entries are tagged from here on, by their index.
constexpr int kRecentFilletFirstTag = 10000000;

QAction *addRecentFilletMenuItem(QMenu *menu, const MainMenu &mainMenu, const QString &title, int tag,
                                 const QString &action)
{
    auto *item = new QAction(title, menu);
    setMenuItemTag(item, tag);
    QObject::connect(item, &QAction::triggered, item,
                     [&mainMenu, item, action] { mainMenu.responderChain().sendAction(action, item); });
    menu->addAction(item);
    return item;
}

} // namespace

void AppMenuValidation::prepareRecentFilletsMenu()
{
    QMenu *menu = submenuAtTagPath({600000, 621000, 621006});
    if (!menu)
        return;
    menu->clear();

    MenuWindowController *controller = host_.mainWindowController();
    MenuCanvas *canvas = controller ? controller->canvas() : nullptr;
    if (!canvas) {
        auto *none = new QAction(localizedNAString(), menu);
        none->setEnabled(false);
        menu->addAction(none);
        return;
    }

    const bool historyEmpty = !fields_.filletHistory || fields_.filletHistory->isEmpty();
    if (!historyEmpty) {
        const bool canFillet = canvas->canFillet();
        int index = 0;
        for (const PlistValue &entry : *fields_.filletHistory) {
            QAction *item = addRecentFilletMenuItem(menu, mainMenu_, canvas->filletDisplayString(entry),
                                                    kRecentFilletFirstTag + index, QStringLiteral("recentFilletAction:"));
            item->setEnabled(canFillet);
            ++index;
        }
    }
    menu->addSeparator();
    QAction *freeze = addRecentFilletMenuItem(menu, mainMenu_, clvLocalizedString(QStringLiteral("Freeze Menu")),
                                              621007, QStringLiteral("freezeRecentFilletAction:"));
    freeze->setEnabled(!historyEmpty);
    setMenuItemState(freeze, fields_.freezeRecentFilletsMenu ? MenuItemState::On : MenuItemState::Off);
    QAction *clear = addRecentFilletMenuItem(menu, mainMenu_, clvLocalizedString(QStringLiteral("Clear Menu")),
                                             621008, QStringLiteral("clearRecentFilletAction:"));
    clear->setEnabled(!historyEmpty);
    addRecentFilletMenuItem(menu, mainMenu_, clvLocalizedString(QStringLiteral("Remember More")), 0,
                            QStringLiteral("moreRecentFilletAction:"));
    addRecentFilletMenuItem(menu, mainMenu_, clvLocalizedString(QStringLiteral("Remember Fewer")), 0,
                            QStringLiteral("fewerRecentFilletAction:"));
    host_.updateFreezeFilletMenuItemState();
}

} // namespace velloran
