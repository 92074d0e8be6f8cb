/*
 * Answers from the palette registry whether a command has a palette to act on. The selector is
 * tried against the one-form table, then the two-form tables, then the two actions of the pattern
 * palette, and the first match decides.
 */
#include "ui/panels/layout/PaletteCommands.h"

#include "ui/panels/layout/PaletteRegistry.h"

#include <algorithm>
#include <span>
#include <vector>

namespace velloran {

CLVWindowController *registeredPaletteController(const char *className)
{
    const PaletteRegistration *palette = registeredPalette(QString::fromLatin1(className));
    return palette ? &palette->sharedController() : nullptr;
}

bool paletteCommandAvailable(const QString &selector)
{
    for (const auto &[action, className] : kPaletteToggles) {
        if (selector == QLatin1String(action))
            return registeredPaletteController(className) != nullptr;
    }
    for (const auto &table : {std::span<const std::pair<const char *, const char *>>(kFormPaletteToggles),
                              std::span<const std::pair<const char *, const char *>>(kFormPaletteFocuses)}) {
        for (const auto &[action, layoutName] : table) {
            if (selector != QLatin1String(action))
                continue;
            const std::vector<PaletteRegistration> &palettes = registeredPalettes();
            // One registered form is enough, whichever it is; only the names are compared and no
            // controller is asked for.
            return std::any_of(palettes.begin(), palettes.end(), [layoutName = layoutName](const PaletteRegistration &palette) {
                return palette.layoutName == QLatin1String(layoutName);
            });
        }
    }
    if (selector == QLatin1String("showCLVPatternAction:") || selector == QLatin1String("focusCLVPatternAction:"))
        return registeredPaletteController(kPatternPaletteClass) != nullptr;
    // A selector found nowhere above counts as available, so a palette action missing from the
    // tables would stay enabled without its palette.
    return true;
}

} // namespace velloran
