// The palette list: every palette that exists, registered under its class name, layout name and
// form, with the tool palettes' roster and the toolbar's targets. A palette that lands adds its
// lines to PaletteRegistrations.cpp.
//
// Main thread only.
#pragma once

#include "ui/PaletteServices.h"

namespace velloran {

// Registers the list, the shared palettes to be made with these services (each is made on its
// first request). The window program calls it once with its own (WindowServices::palettes)
// before it makes any palette; in a process that does not, the palette registry calls it with
// the default services on its first request.
void registerExistingPalettes(CLVPanelServices services);

} // namespace velloran
