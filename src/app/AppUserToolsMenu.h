// View > User Tools: one item per tool-set file in the user's UserTools folder, checked while its
// palette is open (choosing it opens the palette, or closes it when it shows); then New..., and
// Remove > and Edit > with a submenu of the same names. Rebuilt each time the menu opens and after
// every save, rename, removal and palette close (prepareUserToolsMenu). New... and Edit > send
// "newUserToolsAction:" and "editUserToolAction:", which the user tools editor answers
// (AppUserToolsEditor.h). While a set is edited, New..., Remove, Edit and the edited set's own
// item are disabled: they carry no action then, so the menu validation leaves them so.
#pragma once

#include "ui/menus/MenuDelegate.h"

#include <QStringList>

class QMenu;

namespace velloran {

class ActionTable;
class MainMenu;
class UserToolPaletteSets;

class AppUserToolsMenu final : public MenuDelegate {
public:
    explicit AppUserToolsMenu(UserToolPaletteSets &sets) : sets_(sets) {}
    ~AppUserToolsMenu() override;
    AppUserToolsMenu(const AppUserToolsMenu &) = delete;
    AppUserToolsMenu &operator=(const AppUserToolsMenu &) = delete;

    void install(MainMenu &mainMenu, ActionTable &appResponder);
    [[nodiscard]] QMenu *menu() const { return menu_; }
    // Rebuilds the items (prepareUserToolsMenu).
    void menuNeedsUpdate(QMenu *menu) override;
    void prepareUserToolsMenu() { menuNeedsUpdate(menu_); }

private:
    UserToolPaletteSets &sets_;
    MainMenu *mainMenu_ = nullptr;
    QMenu *menu_ = nullptr;
};

} // namespace velloran
