// The palettes of the open library documents as the tool palettes see them: a creation tool
// chosen in a library palette is a tool like any palette tool. Each library palette implements
// LibraryToolPalette by forwarding to its current presentation view; the window program hands the
// list of them (ui/library/LibraryToolPaletteList.h) to the palettes
// (CLVPanelServices::libraryToolPalettes).
#pragma once

#include <vector>

namespace velloran {

struct CLVGraphicClass;

// One library palette (ui/library/CLVLibPalette.h), forwarding to its current presentation view.
class LibraryToolPalette {
public:
    virtual ~LibraryToolPalette() = default;
    [[nodiscard]] virtual const CLVGraphicClass *currentGraphicClass() const = 0;
    [[nodiscard]] virtual bool holdButtonOnUse() const = 0;
    virtual void setHoldButtonOnUse(bool hold) = 0;
    virtual void clearToolSelection() = 0;
    // Hold NO, then clearToolSelection.
    virtual void forceClearSelection() = 0;
};

class LibraryToolPalettes {
public:
    virtual ~LibraryToolPalettes() = default;
    // In the application's document order; the first is the front library.
    [[nodiscard]] virtual std::vector<LibraryToolPalette *> openLibraryPalettes() const = 0;
};

} // namespace velloran
