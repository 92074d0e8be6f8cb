// The application's settings for new text that the paragraph and tabs palettes read and change:
// whether new text flows around other graphics, whether text areas show their tab markers, and
// the application states that keep both from run to run. The window program hands the
// delegate's to its windows (WindowServices::textFormSettings), and the palettes read those of
// the window of the drawing they show; without one they keep the flags for the run only.
#pragma once

#include <QString>

#include <optional>

namespace velloran {

class CLVGraphicPanel;
struct WindowServices;

class TextFormAppSettings {
public:
    virtual ~TextFormAppSettings() = default;
    [[nodiscard]] virtual bool flowAround() const = 0;
    virtual void setFlowAround(bool flag) = 0;
    [[nodiscard]] virtual bool tabsOnScreen() const = 0;
    virtual void setTabsOnScreen(bool flag) = 0;
    // The application state's text under the key; none when absent or not a text.
    [[nodiscard]] virtual std::optional<QString> appStateString(const QString &key) const = 0;
    // Records the text under the key; none removes the key.
    virtual void recordAppStateString(const std::optional<QString> &value, const QString &key) = 0;
};

// The services' settings, or the run-only ones without them.
[[nodiscard]] TextFormAppSettings &textFormAppSettingsOf(const WindowServices *services);
// The settings of the window of the drawing the palette shows, or the run-only ones.
[[nodiscard]] TextFormAppSettings &textFormAppSettingsFor(CLVGraphicPanel &palette);

inline constexpr char kAppFlowAroundStateKey[] = "AppFlowAround";
inline constexpr char kAppTabsOnScreenStateKey[] = "AppTabsOnScreen";

} // namespace velloran
