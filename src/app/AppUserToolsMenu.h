// View > User Tools: one item per tool-set file in the user's UserTools folder, checked while its
// palette is open; choosing one opens its palette, or closes it when it shows. The submenu is
// filled afresh each time it opens; the items send "openUserToolsPanel:" through the responder
// chain with the set's name.
#pragma once

#include "ui/menus/MenuDelegate.h"

#include <QStringList>

#include <functional>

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
    // Adds the user tools editor's items (New..., Edit >) below the sets' names.
    void setEditorItems(std::function<void(QMenu &menu, const QStringList &names)> items) { editorItems_ = std::move(items); }

private:
    UserToolPaletteSets &sets_;
    QMenu *menu_ = nullptr;
    std::function<void(QMenu &menu, const QStringList &names)> editorItems_;
};

} // namespace velloran
