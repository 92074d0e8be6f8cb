// The open library palettes as the tool palettes see them, in the order they opened: each
// palette adds itself when its window opens and takes itself off when it closes. One list for
// the process, as the tool palettes it serves are the process's.
#pragma once

#include "ui/panels/tools/LibraryToolPalettes.h"

#include <vector>

namespace velloran {

class LibraryToolPaletteList final : public LibraryToolPalettes {
public:
    [[nodiscard]] static LibraryToolPaletteList &shared();

    // Appended once; a palette already listed stays where it is.
    void addLibraryPalette(LibraryToolPalette *palette);
    void removeLibraryPalette(LibraryToolPalette *palette);
    [[nodiscard]] std::vector<LibraryToolPalette *> openLibraryPalettes() const override { return palettes_; }
    // Whether some open palette's presentation takes attributes dragged off the palettes.
    [[nodiscard]] bool acceptsPropertyDrag() const;

private:
    std::vector<LibraryToolPalette *> palettes_;
};

} // namespace velloran
