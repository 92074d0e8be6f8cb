// The libraries the program holds open as library documents (CLVLibDocument), as the automation
// interface asks of them: each library and each member of its root collection answers through a
// small adapter over the real model. A catalogue given the document controller lists and opens
// the controller's library documents, so that a library opened from the command line, File >
// Open or the automation interface is one document; without one it keeps its own. Those that
// show in a palette are the palettes' libraries too. The menus' libraries are the delegate's
// (libMenus, read without documents), when the catalogue is given them. Main thread only.
//
// Implements LibraryCatalogue; src/app/ProgramServices.cpp installs one for the automation server.
#pragma once

#include "application/LibraryCatalogue.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velloran {

class CLVAppDocController;
class CLVError;
class CLVLib;
class CLVLibDocument;
class CLVLibElement;
class LibraryDocumentItem;
class LibraryElementAdapter;
class MenuLibraryItem;

class LibraryFileCatalogue final : public LibraryCatalogue {
public:
    // Not owned; none keeps the catalogue's own documents.
    explicit LibraryFileCatalogue(CLVAppDocController *documents = nullptr);
    ~LibraryFileCatalogue();

    // The libraries of the library menu, in menu order; none until setMenuLibraries.
    [[nodiscard]] std::vector<LibraryItem *> menuLibraries() const override;
    // The list the menus keep (the delegate's libMenus); not owned, outlives the catalogue.
    void setMenuLibraries(const std::vector<std::shared_ptr<CLVLib>> *libraries) { menuLibs_ = libraries; }
    // The open libraries whose document shows in a palette (the window program's, every one).
    [[nodiscard]] std::vector<LibraryItem *> paletteLibraries() const override;
    [[nodiscard]] std::vector<LibraryItem *> openLibraries() const override;
    // Regular files only, at most 64 MiB; an open file of the same path answers as it is. A file
    // that does not read as a library is refused, with why, and is left as it was.
    [[nodiscard]] OpenOutcome openLibraryFile(const QString &path) override;
    // With the document controller the file is read in the background as File > Open reads it
    // (CLVAppDocController::openLibraryInBackground), every window answering meanwhile.
    void openLibraryFileThen(const QString &path, std::function<void(const OpenOutcome &)> done) override;
    void closeLibrary(LibraryItem &library) override;

    // The adapter of a member, made once and kept while the member is alive.
    [[nodiscard]] LibraryElementItem *elementItem(const std::shared_ptr<CLVLibElement> &element) const;

private:
    // What an open needs no read for: the file open already, not a library, not a regular file
    // or too large; none when it is to be read.
    [[nodiscard]] std::optional<OpenOutcome> outcomeWithoutRead(const QString &canonical, const QString &path) const;
    // The outcome of a document read for the interface: only one that read is answered.
    [[nodiscard]] OpenOutcome outcomeOfRead(const std::shared_ptr<CLVLibDocument> &document, const CLVError &error);
    [[nodiscard]] std::vector<std::shared_ptr<CLVLibDocument>> documents() const;
    [[nodiscard]] LibraryDocumentItem *itemFor(const std::shared_ptr<CLVLibDocument> &document) const;

    CLVAppDocController *controller_;
    std::vector<std::shared_ptr<CLVLibDocument>> ownDocuments_;
    mutable std::unordered_map<const CLVLibDocument *, std::unique_ptr<LibraryDocumentItem>> items_;
    mutable std::unordered_map<const CLVLibElement *, std::unique_ptr<LibraryElementAdapter>> elements_;
    const std::vector<std::shared_ptr<CLVLib>> *menuLibs_ = nullptr;
    mutable std::unordered_map<const CLVLib *, std::unique_ptr<MenuLibraryItem>> menuItems_;
};

} // namespace velloran
