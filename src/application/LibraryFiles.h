// The libraries the program holds open from their files: a library file is read whole (the
// archive, XML and JSON property-list forms), and each member of its root collection answers
// what the automation interface asks of an element. No palette window shows them and the menus
// list none yet. Main thread only.
//
// Implements LibraryCatalogue; src/app/ProgramServices.cpp installs one for the automation server.
#pragma once

#include "application/LibraryCatalogue.h"

#include <memory>
#include <vector>

namespace velloran {

class LibraryFile;

class LibraryFileCatalogue final : public LibraryCatalogue {
public:
    LibraryFileCatalogue();
    ~LibraryFileCatalogue();

    [[nodiscard]] std::vector<LibraryItem *> menuLibraries() const override { return {}; }
    [[nodiscard]] std::vector<LibraryItem *> paletteLibraries() const override { return {}; }
    [[nodiscard]] std::vector<LibraryItem *> openLibraries() const override;
    // Regular files only, at most 64 MiB; an open file of the same path answers as it is.
    [[nodiscard]] OpenOutcome openLibraryFile(const QString &path) override;
    void closeLibrary(LibraryItem &library) override;

private:
    std::vector<std::unique_ptr<LibraryFile>> libraries_;
};

} // namespace velloran
