// What the automation interface asks of the program's libraries: the libraries listed in the
// library menus, those shown by library palettes and the library documents held open, and of
// each library and element the few facts its wire object names. The libraries subsystem
// implements these interfaces; until it is installed the program has no library to list
// (AutomationServer::setLibrariesHost).
// Everything here is asked on the main thread.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;

// The kinds of library element the wire objects tell apart.
enum class LibraryElementKind { Graphic, CreateTool, ArrangeTool, Other };

// The UUIDs of libraries and elements are the names the wire gives them. setLibraryUUID gives one
// to an item that answers none; an item over a stored library keeps it outside what the library
// stores, so that no listing changes a library (a UUID written with it is the user's choice).
class LibraryElementItem {
public:
    [[nodiscard]] virtual std::optional<QString> libraryUUID() const = 0;
    virtual void setLibraryUUID(const QString &uuid) = 0;
    [[nodiscard]] virtual std::optional<QString> nameElement() const = 0;
    [[nodiscard]] virtual LibraryElementKind elementKind() const = 0;
    // The element's class name ("CLVLibCollectionElement"), for the kinds the wire names by it.
    [[nodiscard]] virtual QString elementClassName() const = 0;
    // Graphic elements: the graphic (none for an empty element), whether that graphic carries a
    // transfer of its own, and whether the element carries only properties to transfer. A
    // create-tool element answers a new graphic of its tool's class, in an empty rectangle.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> graphicElement() const { return nullptr; }
    [[nodiscard]] virtual bool graphicCarriesTransfer() const { return false; }
    [[nodiscard]] virtual bool propertiesOnlyTransfer() const { return false; }
    // Create-tool elements: the class name of the tool's graphic, none when it names none.
    [[nodiscard]] virtual std::optional<QString> createToolClassName() const { return std::nullopt; }
    // Arrange-tool elements: the arrange button's tag.
    [[nodiscard]] virtual int arrangeButtonTag() const { return 0; }
    // The element as stored in its library (its element dictionary).
    [[nodiscard]] virtual PlistDictionary elementPropertyList() const { return {}; }
    // The graphic standing for the element on its button, and the icon image of a graphic
    // element as an image graphic's dictionary; none when it has none.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> iconGraphic() const { return nullptr; }
    [[nodiscard]] virtual std::optional<PlistDictionary> graphicIconImagePropertyList() const { return std::nullopt; }

protected:
    ~LibraryElementItem() = default;
};

class LibraryItem {
public:
    [[nodiscard]] virtual std::optional<QString> libraryUUID() const = 0;
    virtual void setLibraryUUID(const QString &uuid) = 0;
    [[nodiscard]] virtual QString titleLib() const = 0;
    [[nodiscard]] virtual std::optional<QString> fullFilePathLib() const = 0;
    // The elements of the library's collection, in order; empty when it has none.
    [[nodiscard]] virtual std::vector<LibraryElementItem *> libraryElements() const = 0;
    // The whole library dictionary with every shared object written in place ("Flat"), whatever
    // form the library is kept in.
    [[nodiscard]] virtual PlistDictionary flatPropertyList() const { return {}; }

protected:
    ~LibraryItem() = default;
};

class LibraryCatalogue {
public:
    // The libraries of the library menus, in menu order.
    [[nodiscard]] virtual std::vector<LibraryItem *> menuLibraries() const = 0;
    // The library of each library palette window, shown or not, in window order.
    [[nodiscard]] virtual std::vector<LibraryItem *> paletteLibraries() const = 0;
    // The library documents the program holds open, in the order they were opened; a palette
    // shows some of them. Listed and found after the menus' and the palettes' libraries.
    [[nodiscard]] virtual std::vector<LibraryItem *> openLibraries() const { return {}; }

    // Opens the library file at the path (a library already open is answered as it is, with
    // alreadyOpen). None with the reason in error when the file does not read as a library,
    // notLibrary when it is another kind of document (which the caller opens as a drawing).
    struct OpenOutcome {
        LibraryItem *library = nullptr;
        bool alreadyOpen = false;
        bool notLibrary = false;
        QString error;
    };
    [[nodiscard]] virtual OpenOutcome openLibraryFile(const QString &path)
    {
        (void)path;
        return {nullptr, false, false, QStringLiteral("Library open failed")};
    }
    // The same open for a caller that must not wait on the main thread: `done` is told the
    // outcome on the main thread once the file has been read, maybe before this returns. A
    // catalogue that reads in the background answers later; this one answers at once.
    virtual void openLibraryFileThen(const QString &path, std::function<void(const OpenOutcome &)> done)
    {
        done(openLibraryFile(path));
    }
    // Closes the library's document and the palette showing it; a library of the menus stays there.
    virtual void closeLibrary(LibraryItem &library) { (void)library; }

protected:
    ~LibraryCatalogue() = default;
};

// The name the arrange palette gives an arrange tool: the title of the main-menu item its button
// tag leads to. The window program implements it over the main menu (src/ui/palettes/).
class ArrangeToolNames {
public:
    // None for a tag outside the arrange tools or a menu item that is missing.
    [[nodiscard]] virtual std::optional<QString> arrangeToolNameWithTag(int tag) const = 0;

protected:
    ~ArrangeToolNames() = default;
};

} // namespace velloran
