/*
 * Works out a new drawing window's tabbing mode and builds the missing-font alert's two texts,
 * purely from the arguments, with localized strings as the alert's source.
 */
#include "ui/window/WindowTexts.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

int windowTabbingModeForNewWindow(int applicationMode, int userPreference, std::optional<bool> otherDrawingWindowFullScreen,
                                  int currentMode)
{
    constexpr int kTabbingPreferred = 1;
    constexpr int kTabbingDisallowed = 2;
    // Tested before the user's preference, so a disallowing application wins even over preference
    // 1.
    if (applicationMode == kTabbingDisallowed)
        return kTabbingDisallowed;
    switch (userPreference) {
    case 0:
        return applicationMode;
    case 1:
        return kTabbingPreferred;
    case 2:
        // No other window counts as not in full screen. Then application mode 0 yields 2, so
        // automatic does not survive here, while 1 stays 1.
        if (otherDrawingWindowFullScreen.value_or(false))
            return kTabbingPreferred;
        return applicationMode == kTabbingPreferred ? kTabbingPreferred : kTabbingDisallowed;
    default:
        return currentMode;
    }
}

MissingFontAlertTexts missingFontAlertTexts(const QStringList &missingFonts, const QString &baseFontName)
{
    MissingFontAlertTexts texts;
    texts.message = clvLocalizedString(QStringLiteral("Missing Font"));
    if (missingFonts.size() >= 2)
        texts.message += QLatin1Char('s');
    texts.informative = clvLocalizedString(QStringLiteral("Some fonts were not found during the Ungroup PDF conversion.  "
                                                          "Replaced with font -- %@ ---.  Fonts not found: "))
                            .replace(QStringLiteral("%@"), baseFontName);
    // The last name ends with a period and the others with a comma; an empty list leaves the text
    // at its colon.
    for (qsizetype i = 0; i < missingFonts.size(); ++i) {
        const bool last = i + 1 == missingFonts.size();
        texts.informative += (last ? QStringLiteral(" %1.") : QStringLiteral(" %1, ")).arg(missingFonts.at(i));
    }
    return texts;
}

} // namespace velloran
