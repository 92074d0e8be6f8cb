// Toolbar images: the fixed icon name of each item identifier, looked up through the theme of the
// toolbar's window (ui/WidgetTheme.h). An item whose icon is missing keeps the image it has; a new
// item then shows its label alone.
#pragma once

#include <QIcon>
#include <QString>

#include <optional>

namespace velloran {

class CLVToolbar;
class CLVToolbarItem;
class UserInterfaceTheme;

// The icon of the name in the theme's style for the tool button state, else the bundled one that
// "icons/<name>.png" of the application's resources holds (the factory theme's); none when
// neither has it.
[[nodiscard]] std::optional<QIcon> toolbarIconNamed(const UserInterfaceTheme &theme, const QString &name,
                                                    int toolButtonState);

// The identifier's icon name; empty for the 30 identifiers without one (pop-downs, tool palette
// menus, picks drawing their own images, the gradient and pattern fill items).
[[nodiscard]] QString toolbarIconName(const QString &identifier);
// The number of identifiers with an icon name.
[[nodiscard]] int toolbarIconCount();

// Sets the item's image from the theme by its identifier; nothing for an identifier without an
// icon or an icon the theme lacks.
void loadToolbarImage(CLVToolbarItem &item, const UserInterfaceTheme &theme);
// Reloads the images of every item in the toolbar, in toolbar order, from the theme of the
// toolbar's window. Items inside a pop-down are not touched: they keep their images until the
// pop-down is built again.
void loadToolImages(const CLVToolbar &toolbar);

// An image of the application's resources by name ("CLVGradientYesButton"); none when missing.
[[nodiscard]] std::optional<QIcon> toolbarResourceImage(const QString &name);

} // namespace velloran
