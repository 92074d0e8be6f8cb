// The tabs palette keeps the settings for new text in those of the window of the drawing it
// shows, never in the run's own while a window hands it the program's.
#include "DocumentWindowFixture.h"

#include "foundation/PanelSync.h"
#include "ui/WindowServices.h"
#include "ui/palettes/paragraph/TextFormAppSettings.h"
#include "ui/palettes/tabs/CLVTabPanel.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

class RecordingTextFormSettings final : public TextFormAppSettings {
public:
    [[nodiscard]] bool flowAround() const override { return flow; }
    void setFlowAround(bool flag) override { flow = flag; }
    [[nodiscard]] bool tabsOnScreen() const override { return tabs; }
    void setTabsOnScreen(bool flag) override { tabs = flag; }
    [[nodiscard]] std::optional<QString> appStateString(const QString &key) const override
    {
        const auto found = states.find(key);
        return found == states.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void recordAppStateString(const std::optional<QString> &value, const QString &key) override
    {
        if (value)
            states[key] = *value;
        else
            states.erase(key);
    }
    bool flow = false;
    bool tabs = false;
    std::map<QString, QString> states;
};

TEST(TextFormSettingsWindow, theTabsPaletteKeepsShowTabsInTheSettingsOfTheDrawingsWindow)
{
    RecordingTextFormSettings settings;
    WindowServices services;
    services.textFormSettings = &settings;
    test::DocumentWindowFixture fixture({}, 2, {}, services);
    CLVTabPanel palette;
    palette.window()->show();
    palette.setMainWindowDocument(fixture.document);
    syncManager().flush();
    EXPECT_EQ(&textFormAppSettingsFor(palette), &settings);
    const bool runOwn = textFormAppSettingsOf(nullptr).tabsOnScreen();

    // Nothing selected: the choice is the one for new text.
    palette.tabsOnScreenCheckbox()->click();
    EXPECT_EQ(settings.tabs, palette.tabsOnScreenCheckbox()->isChecked());
    EXPECT_TRUE(settings.tabs);
    EXPECT_EQ(textFormAppSettingsOf(nullptr).tabsOnScreen(), runOwn) << "the run's own settings stay as they were";

    // Without a drawing the palette falls back to the run's own.
    palette.setMainWindowDocument(nullptr);
    syncManager().flush();
    EXPECT_EQ(&textFormAppSettingsFor(palette), &textFormAppSettingsOf(nullptr));
}

} // namespace
} // namespace velloran
