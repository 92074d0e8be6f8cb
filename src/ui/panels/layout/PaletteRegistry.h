// The one registry of the application's shared palettes. Each palette class registers its shared
// controller (made on first request), its class name, its name in palette layouts and its form
// (full 9798, compact 9799, or 0 for a palette with one form). Palette layouts, the window
// utilities and the palettes' form controllers find palettes here; a palette that is not built
// yet is simply not registered, and whoever asks for it gets none.
//
// The toolbar's targets live here too: a toolbar item sends its action to the target installed
// under the palette's class name (SharedToolbarPalettes.h).
//
// The palettes that exist register themselves on the first request (PaletteRegistrations.cpp).
// Main thread only.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace velloran {

class CLVWindowController;
class SharedToolbarPalette;

struct PaletteRegistration {
    QString className;  // "CLVStylePanel"
    QString layoutName; // "ColorAndStyle": its entry in palette layouts
    std::int32_t form = 0;
    std::function<CLVWindowController &()> sharedController;
    bool isToolPalette = false;
};

// Every registered palette, in registration order.
[[nodiscard]] const std::vector<PaletteRegistration> &registeredPalettes();
[[nodiscard]] const PaletteRegistration *registeredPalette(const QString &className);
// The palette of a layout entry in the given form; a palette with one form answers any form.
[[nodiscard]] const PaletteRegistration *registeredLayoutPalette(const QString &layoutName, std::int32_t form);
// Replaces the registration of the same class name.
void registerPalette(PaletteRegistration registration);

// The toolbar's target for a class name; none when none is installed.
[[nodiscard]] SharedToolbarPalette *registeredToolbarTarget(const QString &className);
void setRegisteredToolbarTarget(const QString &className, SharedToolbarPalette *target);

} // namespace velloran
