// Small decisions of a drawing window that need no window: its tabbing mode and the texts of the
// missing-font alert.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// The tabbing mode of a new drawing window (0 automatic, 1 preferred, 2 disallowed) from the
// application's mode, the user's preference (0 manual, 1 always, 2 only in full screen) and,
// for preference 2, whether the first other drawing window is in full screen (none: no other
// drawing window). Another preference keeps the current mode.
[[nodiscard]] int windowTabbingModeForNewWindow(int applicationMode, int userPreference,
                                                std::optional<bool> otherDrawingWindowFullScreen, int currentMode);

struct MissingFontAlertTexts {
    QString message;
    QString informative;
};
[[nodiscard]] MissingFontAlertTexts missingFontAlertTexts(const QStringList &missingFonts, const QString &baseFontName);

} // namespace velloran
