// The tool-tip delay the user set in the settings window: "NSInitialToolTipDelay" of the user
// defaults, in milliseconds, read once at launch (a change takes effect after a restart, as the
// window says). The application's style then answers it as its tool-tip wake-up delay.
#pragma once

#include <QProxyStyle>

#include <optional>

class QApplication;

namespace velloran {

class UserDefaults;

inline constexpr char kInitialToolTipDelayDefault[] = "NSInitialToolTipDelay";

// The stored delay, kept to 1 ms to 1 hour; none when the key is absent, of another kind or not
// above 0 (the desktop's own delay).
[[nodiscard]] std::optional<int> storedToolTipDelayMilliseconds(const UserDefaults &defaults);

class ToolTipDelayStyle final : public QProxyStyle {
public:
    explicit ToolTipDelayStyle(int milliseconds) : milliseconds_(milliseconds) {}
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    int milliseconds_;
};

// Installs the style over the application's when a delay is stored; answers whether it did.
bool installToolTipDelay(QApplication &application, const UserDefaults &defaults);

} // namespace velloran
