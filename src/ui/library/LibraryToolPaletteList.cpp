#include "ui/library/LibraryToolPaletteList.h"

#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPalettes.h"

namespace velloran {

std::vector<LibraryToolPalette *> LibraryToolPaletteList::openLibraryPalettes() const
{
    const std::vector<CLVLibPalette *> &open = palettes_.openLibraryPalettes();
    return {open.begin(), open.end()};
}

} // namespace velloran
