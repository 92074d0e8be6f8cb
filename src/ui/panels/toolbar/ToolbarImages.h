// Toolbar images: the fixed icon name of each item identifier, looked up through the theme. An
// item whose icon is missing keeps the image it has; a new item then shows its label alone.
#pragma once

#include <QIcon>
#include <QString>

#include <optional>

namespace velloran {

class CLVToolbar;
class CLVToolbarItem;

// What the toolbar asks of the user-interface theme.
class ToolbarIconTheme {
public:
    virtual ~ToolbarIconTheme() = default;
    // The icon of the name in the theme's style for the button state; none when it has none.
    [[nodiscard]] virtual std::optional<QIcon> iconImageNamed(const QString &name, int toolButtonState) const = 0;
};

// The theme the application installed, else one that reads "icons/<name>.png" from the
// application's resources.
[[nodiscard]] const ToolbarIconTheme &toolbarIconTheme();
// The caller keeps the theme alive while it is installed; none restores the resource theme.
void setToolbarIconTheme(const ToolbarIconTheme *theme);

// The identifier's icon name; empty for the 30 identifiers without one (pop-downs, tool palette
// menus, picks drawing their own images, the gradient and pattern fill items).
[[nodiscard]] QString toolbarIconName(const QString &identifier);
// The number of identifiers with an icon name.
[[nodiscard]] int toolbarIconCount();

// Sets the item's image from the theme by its identifier; nothing for an identifier without an
// icon or an icon the theme lacks.
void loadToolbarImage(CLVToolbarItem &item);
// Reloads the images of every item in the toolbar, in toolbar order. Items inside a pop-down are
// not touched: they keep their images until the pop-down is built again.
void loadToolImages(const CLVToolbar &toolbar);

// An image of the application's resources by name ("CLVGradientYesButton"); none when missing.
[[nodiscard]] std::optional<QIcon> toolbarResourceImage(const QString &name);

} // namespace velloran
