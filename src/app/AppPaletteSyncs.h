// The palettes' deferred syncs that the layers below the palettes ask for through the
// application's host (AppDocumentApplicationHost): the program installs them.
#pragma once

namespace velloran {

// The style palette reads the selection again at the next flush, while its window shows.
void syncStylePaletteWhenShown();

} // namespace velloran
