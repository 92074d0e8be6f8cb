#include "application/AppCurrentUserInterfaceTheme.h"

#include "application/CLVAppDelegate.h"
#include "application/CLVUserInterfaceTheme.h"

namespace velloran {

#include <vector>

void AppCurrentUserInterfaceTheme::retire(std::unique_ptr<AppCurrentUserInterfaceTheme> theme)
{
    // One small object per program made in the process, kept so that no palette that outlived
    // its program reaches freed memory.
    static std::vector<std::unique_ptr<AppCurrentUserInterfaceTheme>> retired;
    if (!theme)
        return;
    theme->delegate_ = nullptr;
    retired.push_back(std::move(theme));
}

const CLVUserInterfaceTheme &AppCurrentUserInterfaceTheme::theme() const
{
    // The delegate keeps the theme it answers until the next change of theme, which happens
    // between paints on the main thread.
    const std::shared_ptr<const CLVUserInterfaceTheme> theme = delegate_ ? delegate_->appUserInterfaceTheme() : nullptr;
    return theme ? *theme : CLVUserInterfaceTheme::tahoeUserInterfaceTheme();
}

GraphicsColor AppCurrentUserInterfaceTheme::uiColor(Index index, bool windowIsMain) const
{
    return theme().uiColor(index, windowIsMain);
}

std::optional<GraphicsColor> AppCurrentUserInterfaceTheme::namedColor(QStringView name) const
{
    return theme().namedColor(name);
}

GraphicsColor AppCurrentUserInterfaceTheme::controlAccentColor() const
{
    return theme().controlAccentColor();
}

std::optional<QImage> AppCurrentUserInterfaceTheme::iconImageNamed(QStringView name, bool selected) const
{
    return theme().iconImageNamed(name, selected);
}

std::optional<GraphicsColor> AppCurrentUserInterfaceTheme::attributeBarButtonOutlineColor(bool windowIsMain) const
{
    return theme().attributeBarButtonOutlineColor(windowIsMain);
}

std::optional<QIcon> AppCurrentUserInterfaceTheme::toolbarIconNamed(QStringView name, int toolButtonState) const
{
    return theme().toolbarIconNamed(name, toolButtonState);
}

int AppCurrentUserInterfaceTheme::pickPaletteIconTheme() const
{
    return theme().pickPaletteIconTheme();
}

std::optional<double> AppCurrentUserInterfaceTheme::uiSizeFactor(int sizeNumber) const
{
    return theme().uiSizeFactor(sizeNumber);
}

} // namespace velloran
