/*
 * Keeps the open palettes in one list, front first, and answers from it. The pointers are borrowed
 * and nothing here deletes a palette, so each must be removed before it is destroyed, or a later
 * walk would use a dangling pointer.
 */
#include "ui/library/LibraryPalettes.h"

#include "library/CLVLib.h"
#include "ui/library/CLVLibPalette.h"

#include <QApplication>

#include <algorithm>

namespace velloran {

void LibraryPalettes::addPalette(CLVLibPalette *palette)
{
    // Null and a palette already listed are ignored; a new one goes to the front.
    if (palette && std::find(palettes_.begin(), palettes_.end(), palette) == palettes_.end())
        palettes_.insert(palettes_.begin(), palette);
}

void LibraryPalettes::removePalette(CLVLibPalette *palette)
{
    palettes_.erase(std::remove(palettes_.begin(), palettes_.end(), palette), palettes_.end());
}

void LibraryPalettes::paletteActivated(CLVLibPalette *palette)
{
    const auto found = std::find(palettes_.begin(), palettes_.end(), palette);
    // Only the activated palette moves and the others keep their order: A, B, C becomes C, A, B
    // when C is activated.
    if (found != palettes_.end())
        std::rotate(palettes_.begin(), found, found + 1);
}

bool LibraryPalettes::acceptsPropertyDrag() const
{
    return std::any_of(palettes_.begin(), palettes_.end(),
                       [](const CLVLibPalette *palette) { return palette->acceptsPropertyDrag(); });
}

PlistArray LibraryPalettes::openLibsArray() const
{
    for (CLVLibPalette *palette : palettes_)
        palette->updateFrame();
    PlistArray configurations;
    // A palette without a library adds nothing, so the array can be shorter than the list.
    for (const CLVLibPalette *palette : palettes_)
        if (const CLVLib *lib = palette->clvLib())
            configurations.append(PlistValue(lib->returnConfigDict()));
    return configurations;
}

CLVLibPalette *LibraryPalettes::activePalette() const
{
    const QWidget *active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    // A palette whose window has not loaded or that has no document is passed over even if its
    // window is active.
    for (CLVLibPalette *palette : palettes_)
        if (palette->windowHasLoaded() && palette->clvLibDocument() && palette->window() == active)
            return palette;
    return nullptr;
}

} // namespace velloran
