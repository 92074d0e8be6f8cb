/*
 * Picks where the flow-around flag, the tabs flag and the application states live: in the settings
 * object that the window's services carry, or else in one in-memory object. A palette is resolved
 * step by step, from its inspected controller to the window context to that window's services, and
 * a gap at the window, services or settings step ends at the in-memory object. That object is
 * shared by everything that falls back to it, so a flag set through one palette is seen by the
 * others.
 */
#include "ui/palettes/paragraph/TextFormAppSettings.h"

#include "ui/WindowServices.h"
#include "ui/context/WindowContext.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <map>

namespace velloran {

namespace {

// Flags and states for this run only, for a palette used without the program.
class RunOnlyTextFormSettings final : public TextFormAppSettings {
public:
    [[nodiscard]] bool flowAround() const override { return flowAround_; }
    void setFlowAround(bool flag) override { flowAround_ = flag; }
    [[nodiscard]] bool tabsOnScreen() const override { return tabsOnScreen_; }
    void setTabsOnScreen(bool flag) override { tabsOnScreen_ = flag; }
    [[nodiscard]] std::optional<QString> appStateString(const QString &key) const override
    {
        const auto found = states_.find(key);
        return found == states_.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void recordAppStateString(const std::optional<QString> &value, const QString &key) override
    {
        // An empty text is still stored and read back as a text; only nullopt removes the key.
        if (value)
            states_[key] = *value;
        else
            states_.erase(key);
    }

private:
    bool flowAround_ = false;
    bool tabsOnScreen_ = false;
    std::map<QString, QString> states_;
};

} // namespace

TextFormAppSettings &textFormAppSettingsOf(const WindowServices *services)
{
    static RunOnlyTextFormSettings runOnly;
    return services && services->textFormSettings ? *services->textFormSettings : runOnly;
}

TextFormAppSettings &textFormAppSettingsFor(CLVGraphicPanel &palette)
{
    DocumentControllerHost *controller = palette.inspectedController();
    const WindowContext *window = WindowContext::ofHost(controller);
    return textFormAppSettingsOf(window ? &window->services() : nullptr);
}

} // namespace velloran
