// The program's open library palettes as the tool palettes see them, front first: a creation
// tool chosen in a library palette is a tool like any palette tool.
#pragma once

#include "ui/panels/tools/LibraryToolPalettes.h"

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

} // namespace velloran
