// The program's one main menu: every top-level menu, submenu and item, built once from the menu
// resource (resources/MainMenu.json) and shared by every drawing window's menu bar. Items are
// QActions carrying their tag, action name and key equivalent (MenuItemTags.h,
// MenuItemFields.h), so a retitle, a check mark or a key change happens once for all windows.
//
// Choosing an item sends its action through the responder chain. Just before a menu opens, its
// delegate refreshes it and then every item with an action is enabled exactly when a responder
// implements the action and validates the item. Items without an action (those a submenu
// fills at run time with its own handlers) keep the state their owner gives them.
//
// The resource: {"menus": [menu, …]}; a menu is {"title", "tag", "items": [item, …]}; an item
// is {"separator": true} (with an optional "tag", a marker for items built at run time) or
// {"title", "tag", "action", "key", "mask", "image", "state",
// "enabled", "items"} where only the title is required, "items" makes it a submenu, "mask"
// defaults to Command when a key is given, and "state" is "on", "off" or "mixed". Titles are
// translated through the "LocStrings" table.
#pragma once

#include "ui/context/MainMenuItems.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QByteArray;
class QMenu;
class QMenuBar;

namespace velloran {

class ResponderChain;

class MainMenu : public QObject, public MainMenuItems {
public:
    // Submenus deeper than this are refused.
    static constexpr int kMaximumDepth = 8;

    // Built from the resource's bytes; none, with the reason in *error, for a resource that is
    // not such a menu.
    [[nodiscard]] static std::unique_ptr<MainMenu> fromJson(const QByteArray &json, QString *error);
    // Built from MainMenu.json of the application's bundle.
    [[nodiscard]] static std::unique_ptr<MainMenu> fromBundle(QString *error);

    ~MainMenu() override;

    // The menu and everything under it send and validate their own actions: the main menu
    // neither adopts them nor sends their items' actions again.
    static void keepOwnActions(QMenu *menu);

    // The chain that items are sent through and validated by; the shared chain by default.
    void setResponderChain(const ResponderChain *chain);
    [[nodiscard]] const ResponderChain &responderChain() const;

    [[nodiscard]] const std::vector<QMenu *> &topLevelMenus() const override { return topLevelMenus_; }
    // topLevelMenuWithTag (MainMenuItems): the tags run from 100000 application to 900000 Help;
    // the Library menu, after Tools, is 10100000.
    // The first item with the tag at any depth, top-level items included; none without one.
    [[nodiscard]] QAction *itemWithTag(int tag) const override;

    // Adds every top-level menu to the bar, in order; the bar does not own them.
    void installInto(QMenuBar *bar) const;

    // Hooks a menu to the validation before it shows and its items to the dispatch, submenus
    // included; for menus built or filled after loading. Adopting twice changes nothing.
    void adoptMenu(QMenu *menu);
    // Connects an item to the dispatch (choosing it sends its action); once per item.
    void adoptItem(QAction *item);

    // What happens as the menu is about to show: its delegate's refresh, then the validation of
    // its items.
    void prepareMenuForShowing(QMenu *menu);
    // Enables the item by the responder chain when it has an action; answers its enabled state.
    bool validateItem(QAction *item) override;

    // Sends the item's action through the chain; false when no responder took it.
    bool sendItemAction(QAction *item) override;

private:
    MainMenu();

    std::vector<QMenu *> topLevelMenus_;
    std::vector<std::unique_ptr<QMenu>> ownedMenus_;
    const ResponderChain *chain_ = nullptr;
};

} // namespace velloran
