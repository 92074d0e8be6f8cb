// The delegate's current user-interface theme as one lasting object: the services made at
// start-up hold it, and each question goes to whichever theme the delegate holds now (installing
// one first when none is set), so a theme chosen later reaches every drawing, canvas and window.
// Main thread only.
#pragma once

#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"

namespace velloran {

class CLVAppDelegate;
class CLVUserInterfaceTheme;

class AppCurrentUserInterfaceTheme final : public UserInterfaceThemeHost, public UserInterfaceThemeSizeRole {
public:
    explicit AppCurrentUserInterfaceTheme(CLVAppDelegate &delegate) : delegate_(delegate) {}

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
    [[nodiscard]] const CLVUserInterfaceTheme &current() const;

    CLVAppDelegate &delegate_;
};

} // namespace velloran
