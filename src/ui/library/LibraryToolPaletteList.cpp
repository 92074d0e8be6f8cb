#include "ui/library/LibraryToolPaletteList.h"

#include <algorithm>

namespace velloran {

LibraryToolPaletteList &LibraryToolPaletteList::shared()
{
    static LibraryToolPaletteList list;
    return list;
}

void LibraryToolPaletteList::addLibraryPalette(LibraryToolPalette *palette)
{
    if (palette && std::find(palettes_.begin(), palettes_.end(), palette) == palettes_.end())
        palettes_.push_back(palette);
}

void LibraryToolPaletteList::removeLibraryPalette(LibraryToolPalette *palette)
{
    palettes_.erase(std::remove(palettes_.begin(), palettes_.end(), palette), palettes_.end());
}

bool LibraryToolPaletteList::acceptsPropertyDrag() const
{
    return std::any_of(palettes_.begin(), palettes_.end(),
                       [](const LibraryToolPalette *palette) { return palette->acceptsPropertyDrag(); });
}

} // namespace velloran
