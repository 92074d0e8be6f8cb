#include "AppUserToolsMenu.h"

#include "foundation/LocalizedStrings.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

constexpr int kViewMainMenuTag = 700000;
constexpr int kUserToolsMenuItemTag = 9729000;
constexpr int kFirstUserToolsEntryTag = 9729001;
constexpr char kOpenUserToolsPanelAction[] = "openUserToolsPanel:";

} // namespace

AppUserToolsMenu::~AppUserToolsMenu()
{
    if (menu_)
        setMenuDelegate(menu_, nullptr);
}

void AppUserToolsMenu::install(MainMenu &mainMenu, ActionTable &appResponder)
{
    menu_ = submenuWithTag(mainMenu.topLevelMenuWithTag(kViewMainMenuTag), kUserToolsMenuItemTag);
    if (menu_) {
        setMenuDelegate(menu_, this);
        menuNeedsUpdate(menu_);
    }
    appResponder.addAction(QString::fromLatin1(kOpenUserToolsPanelAction), [this](QObject *sender) {
        if (auto *item = qobject_cast<QAction *>(sender))
            sets_.openUserToolsPanelWithName(item->data().toString());
    });
}

void AppUserToolsMenu::menuNeedsUpdate(QMenu *menu)
{
    if (!menu)
        return;
    menu->clear();
    const QStringList names = sets_.setNames();
    if (names.isEmpty()) {
        QAction *none = menu->addAction(clvLocalizedString(QStringLiteral("No Tool Sets")));
        none->setEnabled(false);
        if (editorItems_)
            editorItems_(*menu, names);
        return;
    }
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QString &name = names.at(index);
        auto *item = new QAction(menu);
        setMenuItemTitle(item, name);
        setMenuItemTag(item, kFirstUserToolsEntryTag + int(index));
        item->setData(name);
        item->setCheckable(true);
        item->setChecked(sets_.isOpen(name));
        setMenuItemAction(item, QString::fromLatin1(kOpenUserToolsPanelAction));
        menu->addAction(item);
    }
    if (editorItems_)
        editorItems_(*menu, names);
}

} // namespace velloran
