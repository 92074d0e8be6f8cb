// The one registry of the application's shared palettes. Each palette class registers its shared
// controller (made on first request), its class name, its name in palette layouts and its form
// (full 9798, compact 9799, or 0 for a palette with one form). Palette layouts, the window
// utilities and the palettes' form controllers find palettes here; a palette that is not built
// yet is simply not registered, and whoever asks for it gets none.
//
// The toolbar's targets live here too: a toolbar item sends its action to the target a tool
// palette's registration names under its class name (SharedToolbarPalettes.h).
//
// The palettes that exist are registered by the palette list of the root
// (ui/menus/palettelist/PaletteRegistrations.h), which names every palette: the window program
// registers it with its palette services at start; in a process that does not (the tests), the
// first request here registers it with the default ones. Main thread only.
#pragma once

#include "ui/PaletteServices.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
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
    // What the toolbar's items aimed at the palette send their actions to; empty for a palette
    // that no toolbar item is aimed at.
    std::function<SharedToolbarPalette &()> toolbarTarget;
};

// Every registered palette, in registration order.
[[nodiscard]] const std::vector<PaletteRegistration> &registeredPalettes();
[[nodiscard]] const PaletteRegistration *registeredPalette(const QString &className);
// The palette of a layout entry in the given form; a palette with one form answers any form.
[[nodiscard]] const PaletteRegistration *registeredLayoutPalette(const QString &layoutName, std::int32_t form);
// Replaces the registration of the same class name.
void registerPalette(PaletteRegistration registration);

// What a disabled item's tool tip says of a palette that is not part of this version (not
// registered).
[[nodiscard]] QString paletteNotInThisVersionReason();

// The services the shared palettes are made with (sharedPanel<T>() and the tool palettes' own):
// those the palette list was registered with, the default ones until it is.
[[nodiscard]] const CLVPanelServices &sharedPaletteServices();
// Takes the services the palette list registers its palettes with; the list calls it before its
// first registration, and no request fills the registry on its own after it. Palettes made
// before keep the services they were made with.
void registerSharedPaletteServices(CLVPanelServices services);
// The services registered so far; none before the first registration. Unlike
// sharedPaletteServices(), asking fills nothing, so that a program can keep what it replaces and
// hand it back when it goes.
[[nodiscard]] std::optional<CLVPanelServices> registeredSharedPaletteServices();

// The toolbar's target for a class name: its registration's; none when none is registered.
[[nodiscard]] SharedToolbarPalette *registeredToolbarTarget(const QString &className);

} // namespace velloran
