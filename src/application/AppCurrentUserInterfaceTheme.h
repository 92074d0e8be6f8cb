// The delegate's current user-interface theme as one lasting object: the services made at
// start-up hold it, and each question goes to whichever theme the delegate holds now (installing
// one first when none is set), so a theme chosen later reaches every drawing, canvas and window.
// It also holds the handle settings copied from the theme (DocumentServices::interfaceStatics).
//
// The shared palettes outlive the program whose services they were made with, so the object
// outlives its delegate: the delegate retires it as it goes, and from then on it answers the
// built-in "Tahoe" theme. Main thread only.
#pragma once

#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"

#include <memory>

namespace velloran {

class CLVAppDelegate;
class CLVUserInterfaceTheme;

class AppCurrentUserInterfaceTheme final : public UserInterfaceThemeHost, public UserInterfaceThemeSizeRole {
public:
    explicit AppCurrentUserInterfaceTheme(CLVAppDelegate &delegate) : delegate_(&delegate) {}

    // The delegate is going: the object is kept for the rest of the process, answering "Tahoe"
    // and the statics last set.
    static void retire(std::unique_ptr<AppCurrentUserInterfaceTheme> theme);

    [[nodiscard]] UserInterfaceStatics &statics() { return statics_; }
    // The theme the questions go to now.
    [[nodiscard]] const CLVUserInterfaceTheme &theme() const;

    [[nodiscard]] GraphicsColor uiColor(Index index, bool windowIsMain) const override;
    [[nodiscard]] std::optional<GraphicsColor> namedColor(QStringView name) const override;
    [[nodiscard]] GraphicsColor controlAccentColor() const override;
    [[nodiscard]] const UserInterfaceThemeSizeRole *asUserInterfaceThemeSizeRole() const override { return this; }
    [[nodiscard]] std::optional<QImage> iconImageNamed(QStringView name, bool selected) const override;
    [[nodiscard]] std::optional<GraphicsColor> attributeBarButtonOutlineColor(bool windowIsMain) const override;
    [[nodiscard]] std::optional<QIcon> toolbarIconNamed(QStringView name, int toolButtonState) const override;
    [[nodiscard]] int pickPaletteIconTheme() const override;
    [[nodiscard]] std::optional<double> uiSizeFactor(int sizeNumber) const override;

private:

    CLVAppDelegate *delegate_;
    UserInterfaceStatics statics_;
};

} // namespace velloran
