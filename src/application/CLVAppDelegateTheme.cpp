// The delegate's current user-interface theme and the handle settings copied from it.
#include "application/CLVAppDelegate.h"

#include "application/AppCurrentUserInterfaceTheme.h"
#include "application/CLVUserInterfaceTheme.h"

namespace velloran {

std::shared_ptr<const CLVUserInterfaceTheme> CLVAppDelegate::appUserInterfaceTheme()
{
    if (!userInterfaceTheme_)
        installUserInterfaceTheme();
    return userInterfaceTheme_;
}

void CLVAppDelegate::setUserInterfaceTheme(std::shared_ptr<const CLVUserInterfaceTheme> theme)
{
    userInterfaceTheme_ = std::move(theme);
}

void CLVAppDelegate::installUserInterfaceTheme()
{
    if (userInterfaceTheme_)
        return;
    const PlistValue stored = appStateObjectForKey(QString::fromLatin1(kUserInterfaceThemeStateKey));
    // An entry of another type is no theme the user stored: the factory theme is shown rather
    // than one read from nothing.
    if (stored.isDictionary()) {
        auto theme = std::make_shared<CLVUserInterfaceTheme>();
        theme->loadPropertyListRepresentation(stored);
        userInterfaceTheme_ = std::move(theme);
        return;
    }
    userInterfaceTheme_ = std::make_shared<const CLVUserInterfaceTheme>(CLVUserInterfaceTheme::tahoeUserInterfaceTheme());
}

void CLVAppDelegate::setUserInterfaceStatics()
{
    const CLVUserInterfaceTheme &theme = userInterfaceTheme_ ? *userInterfaceTheme_ : CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    UserInterfaceStatics &statics = currentUserInterfaceTheme_->statics();
    statics.handleShape = theme.handleShape();
    statics.outlineHandles = theme.outlineHandles();
    statics.handleOutlineColor = theme.uiColor(kThemeHandleOutlineColor, true);
}

const UserInterfaceStatics &CLVAppDelegate::userInterfaceStatics() const
{
    return currentUserInterfaceTheme_->statics();
}

const AppCurrentUserInterfaceTheme &CLVAppDelegate::currentUserInterfaceTheme() const
{
    return *currentUserInterfaceTheme_;
}

} // namespace velloran
