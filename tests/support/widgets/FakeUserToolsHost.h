// The user tools as the tool palettes see them, for tests: no user tool palette open, and the
// user-tools window open or not as the test says. Handed to a palette through its services
// (CLVPanelServices::userToolPalettes).
#pragma once

#include "ui/panels/tools/UserToolPaletteHost.h"

#include <vector>

namespace velloran::test {

class FakeUserToolsHost : public UserToolPaletteHost {
public:
    FakeUserToolsHost() = default;
    FakeUserToolsHost(const FakeUserToolsHost &) = delete;
    FakeUserToolsHost &operator=(const FakeUserToolsHost &) = delete;

    std::vector<UserToolPalette *> openUserToolPalettes() const override { return {}; }
    UserToolPalette *currentUserToolsPanel() const override { return nullptr; }
    void setCurrentUserToolsPanel(UserToolPalette *) override {}
    bool userToolsWindowOpen() const override { return userToolsOpen; }
    bool quickKeysWindowOpen() const override { return false; }
    void setQuickKeysHoldButtonOnUse(bool) override {}

    bool userToolsOpen = false;
};

} // namespace velloran::test
