// The application's settings for new text that the paragraph and tabs palettes read and change:
// whether new text flows around other graphics, whether text areas show their tab markers, and
// the application states that keep both from run to run. The program installs the delegate's;
// without it the palettes keep the flags for the run only.
#pragma once

#include <QString>

#include <optional>

namespace velloran {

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

// The installed settings, or the run-only ones without an installation.
[[nodiscard]] TextFormAppSettings &textFormAppSettings();
void setTextFormAppSettings(TextFormAppSettings *settings);

inline constexpr char kAppFlowAroundStateKey[] = "AppFlowAround";
inline constexpr char kAppTabsOnScreenStateKey[] = "AppTabsOnScreen";

} // namespace velloran
