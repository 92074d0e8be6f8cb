// The program's main menu as the bars and drawers use it: its items by tag, their validation and
// sending. The main menu implements it (ui/menus/MainMenu.h). Main thread only.
#pragma once

#include <vector>

class QAction;
class QMenu;

namespace velloran {

class MainMenuItems {
public:
    virtual ~MainMenuItems() = default;

    [[nodiscard]] virtual const std::vector<QMenu *> &topLevelMenus() const = 0;
    // The top-level menu whose item has the tag; none without one.
    [[nodiscard]] QMenu *topLevelMenuWithTag(int tag) const;
    // The first item with the tag at any depth; none without one.
    [[nodiscard]] virtual QAction *itemWithTag(int tag) const = 0;
    // Enables the item as the responder chain validates its action; answers its enabled state.
    virtual bool validateItem(QAction *item) = 0;
    // Sends the item's action through the chain; false when no responder took it.
    virtual bool sendItemAction(QAction *item) = 0;
};

} // namespace velloran
