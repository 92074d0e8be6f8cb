// The JSON objects the automation interface answers about libraries and their elements, and
// where a library stands in the program (listed in the library menus, shown by a palette). Built
// on the main thread; a library or element without a UUID gets one here, stored into it.
#pragma once

#include "platform/PropertyList.h"

#include <cstdint>
#include <vector>

namespace velloran {

class ArrangeToolNames;
class CLVGraphic;
class LibraryCatalogue;
class LibraryElementItem;
class LibraryItem;

// {"uuid", "DisplayName", "DocumentFileName" (empty without a file), "inMenu", "paletteOpen",
// "elementsCount"}.
[[nodiscard]] PlistDictionary apiLibraryDict(LibraryItem &library, bool inMenu, bool paletteOpen);
// Whether the library menus hold the library, and whether a library palette shows it: the very
// object, or, for a library with a file, one of the same path. Both false without a catalogue.
struct ApiLibraryState {
    bool inMenu = false;
    bool paletteOpen = false;
};
[[nodiscard]] ApiLibraryState apiLibraryState(const LibraryCatalogue *catalogue, const LibraryItem &library);
// Every library the program knows, each once: the menus' in menu order, then the palettes' and
// the open library documents' not listed yet (the very object, or one of the same file). Empty
// without a catalogue.
[[nodiscard]] std::vector<LibraryItem *> apiKnownLibraries(const LibraryCatalogue *catalogue);
// The open library document that holds the library (the very object, or one of the same file):
// what closing the library closes. None for a library only in the menus, or without a catalogue.
[[nodiscard]] LibraryItem *apiOpenLibraryDocument(const LibraryCatalogue *catalogue, const LibraryItem &library);
// The pasteboard-style dictionary that places the element's graphic: {"GraphicsList": [the
// graphic's dictionary]}, named "NameGraphic" after the element when it has a name, with the
// element's icon graphic under "CLVLibButtonIconElement" and its icon image under
// "CLVLibGraphicIconElement" when it has them.
[[nodiscard]] PlistDictionary apiLibraryElementPasteDictionary(const LibraryElementItem &element, CLVGraphic &graphic);
// {"index", "uuid", "nameElement", "elementType"} and the keys of the element's kind: a graphic's
// UUID, type, name and member count; a creation tool's "toolType"; an arrange tool's "toolName".
[[nodiscard]] PlistDictionary apiLibraryElementDict(LibraryElementItem &element, std::int64_t index,
                                                    const ArrangeToolNames *toolNames);

} // namespace velloran
