#include "model/hosts/UserInterfaceThemeHost.h"

namespace velloran {

namespace {

constexpr GraphicsColor kThemeFallbackLightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1};
constexpr GraphicsColor kThemeFallbackAccent{0.0, 0.4, 0.9, 1};

UserInterfaceThemeHost *gAppUserInterfaceTheme = nullptr;

UserInterfaceStatics &mutableUserInterfaceStatics()
{
    static UserInterfaceStatics statics;
    return statics;
}

} // namespace

UserInterfaceThemeHost *appUserInterfaceTheme()
{
    return gAppUserInterfaceTheme;
}

void setAppUserInterfaceTheme(UserInterfaceThemeHost *theme)
{
    gAppUserInterfaceTheme = theme;
}

GraphicsColor appThemeColor(Index index, bool windowIsMain)
{
    return gAppUserInterfaceTheme ? gAppUserInterfaceTheme->uiColor(index, windowIsMain) : kThemeFallbackLightGray;
}

GraphicsColor appControlAccentColor()
{
    return gAppUserInterfaceTheme ? gAppUserInterfaceTheme->controlAccentColor() : kThemeFallbackAccent;
}

const UserInterfaceStatics &userInterfaceStatics()
{
    return mutableUserInterfaceStatics();
}

void setUserInterfaceStatics(const UserInterfaceStatics &statics)
{
    mutableUserInterfaceStatics() = statics;
}

GraphicsColor blendedColorWithFraction(const GraphicsColor &color, double fraction, const GraphicsColor &other)
{
    const auto mix = [fraction](double a, double b) { return a + (b - a) * fraction; };
    return {mix(color.red, other.red), mix(color.green, other.green), mix(color.blue, other.blue),
            mix(color.alpha, other.alpha)};
}

} // namespace velloran
