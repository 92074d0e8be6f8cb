// A user-interface theme for tests, handed to what a test draws through its services
// (DocumentServices::theme, CanvasServices::theme, WindowServices::theme, CLVPanelServices::theme)
// or to the widget under test (setWidgetTheme). Keep it alive while they draw. (The handles'
// shape and outline are a document's services: DocumentServices::interfaceStatics.)
#pragma once

#include "model/hosts/UserInterfaceThemeHost.h"

#include <QString>

#include <map>

namespace velloran::test {

class FakeUserInterfaceTheme : public UserInterfaceThemeHost {
public:
    FakeUserInterfaceTheme() = default;
    FakeUserInterfaceTheme(const FakeUserInterfaceTheme &) = delete;
    FakeUserInterfaceTheme &operator=(const FakeUserInterfaceTheme &) = delete;

    [[nodiscard]] GraphicsColor uiColor(Index index, bool windowIsMain) const override
    {
        const auto &table = windowIsMain ? colors : inactiveColors;
        const auto found = table.find(index);
        return found != table.end() ? found->second : GraphicsColor{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1};
    }
    [[nodiscard]] std::optional<GraphicsColor> namedColor(QStringView name) const override
    {
        const auto found = named.find(name.toString());
        return found != named.end() ? std::optional(found->second) : std::nullopt;
    }
    [[nodiscard]] GraphicsColor controlAccentColor() const override { return accent; }
    [[nodiscard]] std::optional<QIcon> toolbarIconNamed(QStringView name, int toolButtonState) const override
    {
        (void)toolButtonState;
        const auto found = icons.find(name.toString());
        return found != icons.end() ? std::optional(found->second) : std::nullopt;
    }
    [[nodiscard]] int pickPaletteIconTheme() const override { return pickIconTheme; }

    // The theme as its readers are handed it.
    [[nodiscard]] UserInterfaceTheme handle() const { return UserInterfaceTheme(this); }

    std::map<Index, GraphicsColor> colors;
    std::map<Index, GraphicsColor> inactiveColors;
    std::map<QString, GraphicsColor> named;
    GraphicsColor accent{0, 1, 0, 1};
    std::map<QString, QIcon> icons;
    int pickIconTheme = 0;
};

} // namespace velloran::test
