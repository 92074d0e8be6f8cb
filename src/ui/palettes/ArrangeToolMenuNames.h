// The arrange tools' names: the title of the main-menu item each button tag leads to, so a tool
// is called what its menu command is called, in the user's language. Tags 1000 to 1021.
#pragma once

#include "application/LibraryCatalogue.h"

#include <functional>

class QAction;

namespace velloran {

class MainMenuItems;

// The main-menu item of the tool's button tag; none for a tag outside the arrange tools or an
// item missing on the path below.
[[nodiscard]] QAction *arrangeToolItemInMenu(const MainMenuItems &menu, int tag);
// The title reached from the menu through the tag's path of item tags, each step taking the
// item's submenu; none for a tag outside the arrange tools or an item missing on the path.
[[nodiscard]] std::optional<QString> arrangeToolNameInMenu(const MainMenuItems &menu, int tag);

// Over the program's main menu, which the source gives (none while there is none).
class MainMenuArrangeToolNames final : public ArrangeToolNames {
public:
    using MenuSource = std::function<const MainMenuItems *()>;
    explicit MainMenuArrangeToolNames(MenuSource menu) : menu_(std::move(menu)) {}

    [[nodiscard]] std::optional<QString> arrangeToolNameWithTag(int tag) const override;

private:
    MenuSource menu_;
};

} // namespace velloran
