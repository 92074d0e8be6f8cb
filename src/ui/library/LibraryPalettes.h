// The open library palettes, as the program asks of them: in the order of their windows'
// activation (the last active first), whether any takes attributes dragged off a palette, their
// libraries' configurations for the quit record, and the one whose window is active, which File >
// Save, Save As, Revert to Saved and Close act on. Palettes join it when made and leave it when
// they go. Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <vector>

namespace velloran {

class CLVLibPalette;

class LibraryPalettes {
public:
    void addPalette(CLVLibPalette *palette);
    void removePalette(CLVLibPalette *palette);
    // The palette's window became active: it goes to the front of the list.
    void paletteActivated(CLVLibPalette *palette);

    // Front first.
    [[nodiscard]] const std::vector<CLVLibPalette *> &openLibraryPalettes() const { return palettes_; }
    // Whether any open palette takes attribute drags.
    [[nodiscard]] bool acceptsPropertyDrag() const;
    // Each palette records its frame, then each library's configuration ("xFrame", "yFrame",
    // "FilePath"), front first.
    [[nodiscard]] PlistArray openLibsArray() const;
    // The palette whose window is the application's active window; none when another is.
    [[nodiscard]] CLVLibPalette *activePalette() const;

private:
    std::vector<CLVLibPalette *> palettes_;
};

} // namespace velloran
