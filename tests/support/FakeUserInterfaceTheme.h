// A user-interface theme for tests, installed for the lifetime of the object; the previous theme
// comes back when it goes. (The handles' shape and outline are a document's services:
// DocumentServices::interfaceStatics.)
#pragma once

#include "model/hosts/UserInterfaceThemeHost.h"

#include <QString>

#include <map>

namespace velloran::test {

class FakeUserInterfaceTheme : public UserInterfaceThemeHost {
public:
    FakeUserInterfaceTheme() : previousTheme_(appUserInterfaceTheme()) { setAppUserInterfaceTheme(this); }
    ~FakeUserInterfaceTheme() override { setAppUserInterfaceTheme(previousTheme_); }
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

    std::map<Index, GraphicsColor> colors;
    std::map<Index, GraphicsColor> inactiveColors;
    std::map<QString, GraphicsColor> named;
    GraphicsColor accent{0, 1, 0, 1};

private:
    UserInterfaceThemeHost *previousTheme_;
};

} // namespace velloran::test
