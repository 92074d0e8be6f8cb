// The palettes of the open library documents as the tool palettes see them: a creation tool
// chosen in a library palette is a tool like any palette tool. The library subsystem implements
// it and the program hands it to the palettes (CLVPanelServices::libraryToolPalettes); until then
// none is handed and no library palette is open.
#pragma once

#include <vector>

namespace velloran {

struct CLVGraphicClass;

// One library palette, forwarding to its current presentation view. Still to come: no program has
// library palettes yet (CLVPanelServices::libraryToolPalettes is null), so none is listed, opened
// or given the tool choice.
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
