// The palette of one library document: a tool window of its own (not a shared palette) that
// shows the library in a presentation above a 72-point band holding the add button (the front
// drawing's selection becomes elements; with Shift pressed on the button it replaces the first
// selected element), the use button (the selected elements go into the front drawing), the
// remove button (after a warning that a library delete cannot be undone) and the pop-up menu
// (presentations, copy and paste, Sort, Make Default, UUID, Serialize). The palette follows the
// main drawing window: its buttons are enabled by that drawing's selection.
//
// Closing the window closes the document; the document owns the palette and lets it go when it
// closes. The window's frame is kept in the library (bottom-up, as the file stores it).
//
// Main thread only.
#pragma once

#include "foundation/PanelSync.h"
#include "library/LibraryPaletteHost.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "ui/context/ScreenList.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/tools/LibraryToolPalettes.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDialog;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace velloran {

class CLVAppDelegate;
class CLVDocumentController;
class CLVLib;
class CLVLibAddButton;
class CLVLibDocument;
class CLVLibElementView;
class CLVLibIconView;
class CLVLibNameView;
struct LibraryPlacementSlot;
class CLVLibPresentationView;
class LibraryPalettes;
struct CLVGraphicClass;

// What the program hands each library palette.
struct LibraryPaletteContext {
    // The delete warning's next date and the default library configuration, kept over restarts.
    // None: the warning shows every time and Make Default keeps nothing.
    CLVAppDelegate *delegate = nullptr;
    // The open palettes, which the palette joins while it lives. None: it is listed nowhere.
    LibraryPalettes *palettes = nullptr;
    // The window closed: the program closes the document (after this event). Empty: nothing.
    std::function<void(CLVLibDocument &document)> closeDocument;
    // Whether the window may close: an untitled library with elements asks the user first (and
    // may be saved). Empty: it closes.
    std::function<bool(CLVLibDocument &document, QWidget *window)> shouldClose;
    // The item the canvases' library placing tools place, which the Button presentation arms.
    // None: its graphic buttons arm nothing.
    LibraryPlacementSlot *placement = nullptr;
    // The main menu in a bar of the window's own, made with the window (a child of it, which the
    // palette lays out along its top, above the presentation; the frame the library stores leaves
    // it out). Empty, or no bar answered: the window has no menu bar.
    std::function<QMenuBar *(QWidget &window)> menuBar;
};

// Where a stored palette frame (bottom-up) stands on the screens, in Qt's coordinates: as stored
// when it fits a screen wholly (edges may coincide), else its size kept with its top-right corner
// 20 points left of and 35 below the first screen's. Without screens, as stored.
[[nodiscard]] Rect libPaletteFrameOnScreens(const Rect &storedFrame, const ScreenList &screens);

class CLVLibPalette final : public CLVWindowController,
                            public SyncTarget,
                            public LibraryPaletteHost,
                            public LibraryToolPalette {
public:
    CLVLibPalette(CLVLibDocument &document, CLVPanelServices services, LibraryPaletteContext context);
    ~CLVLibPalette() override;

    // --- the library ---------------------------------------------------------------------------
    // None once the document closed.
    [[nodiscard]] CLVLibDocument *clvLibDocument() const { return document_; }
    [[nodiscard]] CLVLib *clvLib() const;
    // The library's title, else the document's display name.
    [[nodiscard]] QString titleOrDisplayNameLib() const;
    // Stamps the library's change and marks the document edited (its autosave follows).
    void updateChangeCount();
    // The name made acceptable and unique in the library; an invalid one is repaired and the
    // user told why, in an alert on the palette that the caller does not wait for.
    [[nodiscard]] QString acceptableElementName(const QString &proposed);

    // The delegate the palette keeps its settings in; none in a palette made without one.
    [[nodiscard]] CLVAppDelegate *delegate() const { return context_.delegate; }

    // --- the presentation ----------------------------------------------------------------------
    [[nodiscard]] CLVLibPresentationView *currentPresentationLibView() const { return current_; }
    [[nodiscard]] CLVLibElementView *libElementView() const { return elementView_; }
    [[nodiscard]] CLVLibNameView *libNameView() const { return nameView_; }
    [[nodiscard]] CLVLibIconView *libIconView() const { return iconView_; }
    [[nodiscard]] LibraryPlacementSlot *placementSlot() const { return context_.placement; }
    // The view of a presentation code; none for a code that names none.
    [[nodiscard]] CLVLibPresentationView *presentationViewOfCode(std::int32_t presentation) const;
    void loadPresentationLibView(CLVLibPresentationView *view);
    void sizePresentationLibView();
    // Records the window's frame in the library.
    void updateFrame();
    [[nodiscard]] bool acceptsPropertyDrag() const;
    [[nodiscard]] bool initialLoadInProcess() const { return initialLoadInProcess_; }
    void setInitialLoadInProcess(bool loading) { initialLoadInProcess_ = loading; }
    [[nodiscard]] bool addShiftKeyDown() const { return addShiftKeyDown_; }
    void setAddShiftKeyDown(bool down) { addShiftKeyDown_ = down; }

    // The tool-palette messages, forwarded to the presentation.
    [[nodiscard]] const CLVGraphicClass *currentGraphicClass() const override;
    [[nodiscard]] bool holdButtonOnUse() const override;
    void setHoldButtonOnUse(bool hold) override;
    void forceClearSelection() override;
    void clearToolSelection() override;

    // --- syncing ----------------------------------------------------------------------------------
    void requestSyncPalette() { syncManagerRequest(this, &SyncTarget::syncPalette); }
    void syncPalette() override;

    // --- actions ----------------------------------------------------------------------------------
    void addLibElementButtonAction();
    void useLibElementButtonAction();
    void removeLibElementButtonAction();
    // 0 Element, 1 Name, 2 Button.
    // Entering Button keeps the window's size for the other presentations and takes the size it
    // had as buttons; returnToLibraryMode goes back to the presentation Button was entered from.
    // The sizes are frames: 34 points above the client.
    void presentationMainLibPopUpAction(std::int32_t presentation);
    void returnToLibraryMode();
    void sortLibraryPopUpAction();
    void makeDefaultPopUpAction();
    void uuidCLVLibAction();
    void serializeFlatCLVLibAction();
    void serializeOptimizeCLVLibAction();
    // The copy and paste items of the pop-up and of the presentation's context menu.
    void addLibPaletteCopyPasteMenuItemsToMenu(QMenu &menu);
    void copyCLVLibAction();
    void pasteCLVLibAction();

    // --- the delete warning -------------------------------------------------------------------
    void warnNoUndoForLibraryDelete();
    void neverShowAgainWarnLibDeleteAction(bool on);
    void todayShowAgainWarnLibDeleteAction(bool on);
    void okDeleteWarnLibDeleteAction();
    void cancelDeleteWarnLibDeleteAction();
    [[nodiscard]] QDialog *warnLibDeleteWindow() const { return warnLibDeleteWindow_; }

    // --- the window's parts, for the program and tests ------------------------------------------
    [[nodiscard]] CLVLibAddButton *addLibElementButton() const { return addButton_; }
    [[nodiscard]] QPushButton *useLibElementButton() const { return useButton_; }
    [[nodiscard]] QPushButton *removeLibElementButton() const { return removeButton_; }
    [[nodiscard]] QToolButton *mainLibPopUp() const { return popUp_; }
    [[nodiscard]] QMenu *mainLibMenu() const { return popUpMenu_; }
    // The main menu's bar along the window's top; none without one.
    [[nodiscard]] QMenuBar *libMenuBar() const { return menuBar_; }
    // How far down the window the bar reaches: what lies below it is the palette's client, whose
    // frame the library stores and the presentations fill. 0 without a bar.
    [[nodiscard]] int menuBarHeight() const;

    // --- LibraryPaletteHost ---------------------------------------------------------------------
    void showLibraryPalette() override;
    void refreshAfterRevert() override;
    void libraryDocumentClosing() override;

    [[nodiscard]] QString panelName() const override;

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] std::vector<CLVLibPresentationView *> presentationViews() const;
    void buildMainLibPopup();
    void positionLibPalette();
    void paletteResize();
    void layoutButtonBand();
    // Add, Use and Remove, in the band's order.
    [[nodiscard]] std::array<QPushButton *, 3> bandButtons() const;
    void keepBandTitlesWhole(QWidget &window);
    void setNextWarnDate(std::optional<QDateTime> date);
    [[nodiscard]] bool warningDue() const;
    void removeSelectedAndMarkChanged();
    void windowClosed();
    void cleanForClose();

    CLVLibDocument *document_;
    LibraryPaletteContext context_;
    CLVLibElementView *elementView_ = nullptr;
    CLVLibNameView *nameView_ = nullptr;
    CLVLibIconView *iconView_ = nullptr;
    // The window's parts, made with it and deleted with it.
    CLVLibPresentationView *current_ = nullptr;
    CLVLibAddButton *addButton_ = nullptr;
    QMenuBar *menuBar_ = nullptr;
    QPushButton *useButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QToolButton *popUp_ = nullptr;
    QMenu *popUpMenu_ = nullptr;
    QDialog *warnLibDeleteWindow_ = nullptr;
    QCheckBox *neverShowAgainWarnLibDeleteButton_ = nullptr;
    QCheckBox *todayShowAgainWarnLibDeleteButton_ = nullptr;
    int mainWindowsListener_ = 0;
    bool notificationsOn_ = false;
    bool addShiftKeyDown_ = false;
    bool weAreDoneBail_ = false;
    bool initialLoadInProcess_ = true;
    bool closing_ = false;
};

} // namespace velloran
