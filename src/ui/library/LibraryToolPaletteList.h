// The program's open library palettes as the tool palettes and the canvases see them, front first:
// a creation tool chosen in a library palette is a tool like any palette tool, and a palette's
// presentation is a place to drag graphics off a canvas to.
#pragma once

#include "ui/panels/tools/LibraryToolPalettes.h"

#include <QPoint>

#include <vector>

namespace velloran {

class LibraryPalettes;

class LibraryToolPaletteList final : public LibraryToolPalettes {
public:
    explicit LibraryToolPaletteList(const LibraryPalettes &palettes) : palettes_(palettes) {}

    [[nodiscard]] std::vector<LibraryToolPalette *> openLibraryPalettes() const override;

private:
    const LibraryPalettes &palettes_;
};

// Whether a screen point lies over the presentation of an open library palette, which takes the
// graphics dragged off a canvas even where the palette stands above the drawing's window.
[[nodiscard]] bool screenPointOverLibraryPresentation(const LibraryPalettes &palettes, QPoint globalPosition);

} // namespace velloran
