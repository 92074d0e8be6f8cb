// The window program's side of the library documents: what makes each one's palette, and the
// responder that, while a library palette is the active window, answers File > Save, Save As...,
// Revert to Saved and Close for its document (it goes first in the responder chain then).
//
// A titled library saves itself (two seconds after a change, when its palette closes, at quit);
// Save writes it at once, and a write that fails at close or quit keeps the palette open. An
// untitled library, and one whose file did not read, is saved under a new name in one of the
// three library forms, JSON first: closing one that holds work (an untitled one with elements, an
// unread one with changes), or quitting with one open, asks Save, Don't Save or Cancel. Main
// thread only.
#pragma once

#include "library/LibraryPaletteHost.h"
#include "model/archive/FileTypes.h"
#include "ui/context/ActionResponder.h"
#include "ui/PaletteServices.h"

#include <QString>

#include <functional>

class QMenuBar;
class QWidget;

namespace velloran {

class CLVAppDelegate;
class CLVAppDocController;
class CLVLibDocument;
class LibraryPalettes;
struct LibraryPlacementSlot;
class UnsavedChangesPresenter;

class AppLibraryDocuments final : public ActionResponder {
public:
    // The path to save under, empty when cancelled.
    using SavePathChooser = std::function<QString(QWidget *window, const QString &suggested, FileTypeCode form)>;
    // Shows why a save or a revert failed.
    using ErrorPresenter = std::function<void(QWidget *window, const QString &message, const QString &informative)>;

    // Empty presenter: a message box over the palette.
    AppLibraryDocuments(CLVAppDocController &documents, LibraryPalettes &palettes, CLVAppDelegate &delegate,
                        UnsavedChangesPresenter &unsaved, ErrorPresenter presentError = {});

    // What the document controller makes palettes with; the palettes get these services.
    [[nodiscard]] LibraryPaletteFactory paletteFactory(std::function<CLVPanelServices()> services);

    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }
    // The item the canvases' library placing tools place, which the palettes' buttons arm.
    void setLibraryPlacement(LibraryPlacementSlot *slot) { placement_ = slot; }
    // The menu bar each palette's window gets as it is made (the main menu's).
    void setMenuBarMaker(std::function<QMenuBar *(QWidget &window)> maker) { menuBarMaker_ = std::move(maker); }

    // Whether a library palette is the active window: then this responder goes first.
    [[nodiscard]] bool hasActiveLibrary() const;

    [[nodiscard]] bool respondsToAction(const QString &action) const override;
    void performAction(const QString &action, QObject *sender) override;
    [[nodiscard]] bool validateMenuItem(QAction *item) override;

    // Writes the library to its file, or asks for one first; false when cancelled or failed.
    bool saveLibrary(CLVLibDocument &document, QWidget *window);
    bool saveLibraryAs(CLVLibDocument &document, QWidget *window);
    // Reads the library's file again (in the background where the program shows progress) and
    // shows it in place of the library; a read that fails keeps the library and says why over
    // the window. False for an untitled one, which has no file.
    bool revertLibrary(CLVLibDocument &document, QWidget *window);
    // Whether the library's window may close: a titled one is saved first, one that needs a new
    // name and holds work asks.
    bool mayCloseLibrary(CLVLibDocument &document, QWidget *window);
    // The same for every open library at quit; false when one answered Cancel or its save failed.
    bool reviewUnsavedLibraries();

private:
    [[nodiscard]] CLVLibDocument *activeDocument(QWidget **window) const;

    CLVAppDocController &documents_;
    LibraryPalettes &palettes_;
    CLVAppDelegate &delegate_;
    UnsavedChangesPresenter &unsaved_;
    SavePathChooser chooseSavePath_;
    ErrorPresenter presentError_;
    LibraryPlacementSlot *placement_ = nullptr;
    std::function<QMenuBar *(QWidget &window)> menuBarMaker_;
};

} // namespace velloran
