/*
 * Reads the open palettes afresh on each call, either as tool palettes or for a hit test in screen
 * coordinates.
 */
#include "ui/library/LibraryToolPaletteList.h"

#include "ui/library/CLVLibPalette.h"
#include "ui/library/CLVLibPresentationView.h"
#include "ui/library/LibraryPalettes.h"

#include <QRect>
#include <QWidget>

namespace velloran {

std::vector<LibraryToolPalette *> LibraryToolPaletteList::openLibraryPalettes() const
{
    const std::vector<CLVLibPalette *> &open = palettes_.openLibraryPalettes();
    // A vector of derived pointers does not convert to one of base pointers, so each is converted
    // in turn, order kept.
    return {open.begin(), open.end()};
}

bool screenPointOverLibraryPresentation(const LibraryPalettes &palettes, QPoint globalPosition)
{
    for (const CLVLibPalette *palette : palettes.openLibraryPalettes()) {
        const CLVLibPresentationView *view = palette ? palette->currentPresentationLibView() : nullptr;
        // A hidden view still has a rectangle, hence the visibility test.
        if (view && view->isVisible() && QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(globalPosition))
            return true;
    }
    return false;
}

} // namespace velloran
