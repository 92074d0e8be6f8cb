#include "application/AppCurrentUserInterfaceTheme.h"

#include "application/CLVAppDelegate.h"
#include "application/CLVUserInterfaceTheme.h"

namespace velloran {

const CLVUserInterfaceTheme &AppCurrentUserInterfaceTheme::current() const
{
    // The delegate keeps the theme it answers until the next change of theme, which happens
    // between paints on the main thread.
    const std::shared_ptr<const CLVUserInterfaceTheme> theme = delegate_.appUserInterfaceTheme();
    return theme ? *theme : CLVUserInterfaceTheme::tahoeUserInterfaceTheme();
}

GraphicsColor AppCurrentUserInterfaceTheme::uiColor(Index index, bool windowIsMain) const
{
    return current().uiColor(index, windowIsMain);
}

std::optional<GraphicsColor> AppCurrentUserInterfaceTheme::namedColor(QStringView name) const
{
    return current().namedColor(name);
}

GraphicsColor AppCurrentUserInterfaceTheme::controlAccentColor() const
{
    return current().controlAccentColor();
}

std::optional<QImage> AppCurrentUserInterfaceTheme::iconImageNamed(QStringView name, bool selected) const
{
    return current().iconImageNamed(name, selected);
}

std::optional<GraphicsColor> AppCurrentUserInterfaceTheme::attributeBarButtonOutlineColor(bool windowIsMain) const
{
    return current().attributeBarButtonOutlineColor(windowIsMain);
}

std::optional<QIcon> AppCurrentUserInterfaceTheme::toolbarIconNamed(QStringView name, int toolButtonState) const
{
    return current().toolbarIconNamed(name, toolButtonState);
}

int AppCurrentUserInterfaceTheme::pickPaletteIconTheme() const
{
    return current().pickPaletteIconTheme();
}

std::optional<double> AppCurrentUserInterfaceTheme::uiSizeFactor(int sizeNumber) const
{
    return current().uiSizeFactor(sizeNumber);
}

} // namespace velloran
