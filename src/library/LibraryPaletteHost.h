// What a library document asks of the window that shows it, its palette. The window program
// installs the factory that makes one (CLVAppDocController::setLibraryPaletteFactory, from
// src/app/ProgramServices.cpp); a program without windows installs none, and its library
// documents are read, written and listed without a window.
//
// The document owns its palette and lets it go when it closes; the palette reaches the document
// it was made for until then. Main thread only.
#pragma once

#include <functional>
#include <memory>

namespace velloran {

class CLVLibDocument;

class LibraryPaletteHost {
public:
    virtual ~LibraryPaletteHost() = default;
    // Shows the palette's window and brings it to the front.
    virtual void showLibraryPalette() = 0;
    // The library was emptied and read again from its file: the presentation shows it afresh.
    virtual void refreshAfterRevert() = 0;
    // The document closes: the palette lets go of it and of its library at once, before it goes.
    virtual void libraryDocumentClosing() = 0;
};

// Makes the palette of a library document; none when it cannot.
using LibraryPaletteFactory = std::function<std::unique_ptr<LibraryPaletteHost>(CLVLibDocument &document)>;

} // namespace velloran
