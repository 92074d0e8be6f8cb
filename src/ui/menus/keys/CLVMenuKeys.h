// The user's own menu titles and key equivalents. Three sets of menu records (CLVMenuRecord.h)
// live for the run:
// - the master set, captured from the main menu as the resource built it (the factory keys);
// - the user set, one flat record per item the user changed, each with its full path; none
//   when the user changed nothing. It is kept in the user defaults under "MenuKeys.Calvorn",
//   written at once by every change and removed when the user set is empty;
// - the merged set, the master with the user's records laid over it, which is what the menu
//   bar shows.
// The master and merged sets hold one record per top-level menu, in menu-bar order.
//
// The three sets belong to one main menu (MenuKeySets below), kept by the program that shows it.
// Program retitles ("Hide Toolbar" / "Show Toolbar") go through its setRecordedMenuItemTitle, so
// the records of all three sets follow the item and the user's change stays attached to it.
// Code that rebuilds a submenu the records know (recent fillets, libraries) calls its reapply
// afterwards.
//
// Main thread only; the sets are unguarded.
#pragma once

#include "ui/menus/keys/CLVMenuRecord.h"

#include <QString>

#include <memory>

class QAction;

namespace velloran {

class MainMenu;
class PlistDictionary;
class UserDefaults;
class CLVMenuKeys;

using MenuKeysPtr = std::shared_ptr<CLVMenuKeys>;

inline constexpr char kMenuKeysDefaultsKey[] = "MenuKeys.Calvorn";
inline constexpr char kMenuKeysRecordsKey[] = "MenuRecords";

class CLVMenuKeys {
public:
    CLVMenuKeys() = default;
    // A deep copy of every record.
    [[nodiscard]] MenuKeysPtr copy() const;

    // A new set captured from the main menu's top-level menus; empty without a main menu.
    [[nodiscard]] static MenuKeysPtr currentMenuKeys(const MainMenu *mainMenu);
    // Appends the record of each of the main menu's top-level items.
    void addMenuKeysWithMenu(const MainMenu &mainMenu);

    // A new set: each top-level record with the user set's records laid over it.
    [[nodiscard]] MenuKeysPtr overloadWithMenuKeys(const CLVMenuKeys *userKeys) const;
    // Gives the main menu's top-level menus the records' titles and keys. Records and menus
    // pair by index over the count both have; a record whose menu is not the one at its index
    // (neither its tag nor its title) is left unapplied, as is every record past the menus.
    void applyMenuKeys(MainMenu &mainMenu) const;

    [[nodiscard]] MenuRecordPtr menuRecordMatchingMenuRecord(const CLVMenuRecord &record) const;
    [[nodiscard]] MenuRecordPtr menuRecordMatchingCommandKeysWithMenuRecord(const CLVMenuRecord &record) const;
    // Removes that very record (not another with the same path).
    void removeMenuRecord(const MenuRecordPtr &record);
    // Offers the retitle to each top-level record in order until one takes it.
    bool setAndRecordMenuItem(const QAction *item, const QString &newTitle, const QAction *parentItem,
                              QStringList *oldPath = nullptr);

    [[nodiscard]] const MenuRecordList &menuRecords() const { return menuRecords_; }
    [[nodiscard]] MenuRecordList &menuRecords() { return menuRecords_; }
    [[nodiscard]] bool isEmpty() const { return menuRecords_.empty(); }

    // {"MenuRecords": [record, …]}.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Appends one record per dictionary of "MenuRecords"; a dictionary without it adds nothing.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

private:
    MenuRecordList menuRecords_;
};

// --- the three sets of one main menu ------------------------------------------------------------
// Kept by the program that shows the menu (its menus' keeper), handed to the Menu Keys window it
// shows and to the commands that retitle items; a test makes its own over its own menu.
class MenuKeySets {
public:
    // The menu and the defaults must outlive the sets. Without a menu nothing is captured or
    // applied; without defaults the user set is neither restored nor stored.
    MenuKeySets(MainMenu *menu, UserDefaults *defaults);
    MenuKeySets(const MenuKeySets &) = delete;
    MenuKeySets &operator=(const MenuKeySets &) = delete;

    [[nodiscard]] MainMenu *menu() const { return menu_; }
    [[nodiscard]] MenuKeysPtr master() const { return master_; }
    [[nodiscard]] MenuKeysPtr user() const { return user_; }
    [[nodiscard]] MenuKeysPtr merged() const { return merged_; }
    // An empty set is kept as none.
    void replaceUser(MenuKeysPtr keys);

    // Restores the user set from the user defaults (at launch); a stored value that is not a key
    // set leaves none.
    void restoreUser();
    // Writes the user set to the user defaults at once, or removes the key when there is none.
    void storeUser();

    // The launch clean-up's step: captures the master set from the menu (once: later calls keep
    // the factory keys captured first), lays the user set over it and applies the result.
    void loadFactory();
    // Applies the merged set to the menu.
    void applyMerged();
    // Lays the master's and the user's records over every record of the merged set again.
    void reloadMergedRecords();
    // Rebuilds the merged set from the master and the user set, refreshes the Menu Keys windows
    // that show these sets and applies the result. Nothing happens before the master set is
    // captured.
    void reapply();

    // The commit of one user change: the merged record of the edited path takes the edit; the
    // user set keeps it while it differs from the factory record and drops it once it does not
    // (and the user set goes when nothing is left); the merged set is applied.
    void applyMenuChangesWithMenuRecord(const CLVMenuRecord &edited);

    // Retitles a menu item and moves the records of all three sets with it, so that the user's
    // title and key stay attached. Nothing happens to the records when the item already has the
    // title. parentItem is the item whose submenu holds item (none for a top-level item); the
    // two-argument form finds it from the menu that holds item.
    void setRecordedMenuItemTitle(QAction *item, const QString &newTitle, const QAction *parentItem);
    void setRecordedMenuItemTitle(QAction *item, const QString &newTitle);

private:
    MainMenu *menu_;
    UserDefaults *defaults_;
    MenuKeysPtr master_;
    MenuKeysPtr user_;
    MenuKeysPtr merged_;
};

} // namespace velloran
