// The application delegate's palette-layout commands: saving the arrangement of every palette to a
// layout file and loading it again, the recent-layouts submenu, and hiding and restoring all
// palettes with one command. The remembered folder and file, the recent list, its shown count and
// freeze flag, and the hidden layout are the delegate's fields; every command that changes the
// persistent ones records them.
//
// A layout file is JSON with the extension "json": "PaletteLayoutVersion",
// "PaletteLayoutSaveDate" and "PaletteLayoutInformation" (the palette states' layout
// dictionary), and "LibraryPalettes" (the open library palettes' configurations) when a library
// palette is open; only the layout is read back. Files with another extension are read as property
// lists. The open and save panels are Qt's own (non-native) file dialogs.
//
// Main thread only.
#pragma once

#include "model/document/FileTypeChecker.h"
#include "platform/PropertyList.h"
#include "ui/ControlTouches.h"

#include <QString>

#include <optional>

class QMenu;
class QWidget;

namespace velloran {

class CLVAppDelegate;
class PlistDictionary;
class RecentFileList;

inline constexpr int kRecentLayoutsMainMenuTag = 700000;
inline constexpr int kRecentLayoutsMenuItemTag = 9718000;
inline constexpr int kRecentLayoutFirstEntryTag = 9718001;
inline constexpr char kPaletteLayoutInformationKey[] = "PaletteLayoutInformation";

// Enables folders and the settings files that hold a palette layout.
class CLVFileChecker_PanelLayout : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

class PaletteLayoutCommands {
public:
    // Failures are shown through the presenter (empty: the message box); a refused file beeps
    // (empty: the desktop's beep).
    explicit PaletteLayoutCommands(CLVAppDelegate &delegate, QuestionPresenter questions = {},
                                   std::function<void()> beep = {});

    // The menu bar (or menu) that holds the item tagged 700000; none until the menu bar is built,
    // and the recent submenu is then skipped.
    void setMainMenu(QWidget *mainMenu) { mainMenu_ = mainMenu; }
    // The configurations of the open library palettes, which a saved layout keeps under
    // "LibraryPalettes"; none (or an empty list) writes no such entry.
    void setOpenLibraries(std::function<PlistArray()> openLibs) { openLibs_ = std::move(openLibs); }

    void savePalettesLayout();
    // The chosen file's path, its folder and name remembered; none when cancelled.
    [[nodiscard]] std::optional<QString> getPalettesLayoutFile();
    // Applies a layout file. An unreadable, over-large or unparsable file, or one without the
    // layout, beeps and changes nothing; a parse error is also shown.
    bool loadPalettesLayoutWithFile(const QString &path, bool updateMenu);
    void loadPalettesLayout();
    void hidePalettesAction();

    [[nodiscard]] QMenu *recentLayoutsMenu() const;
    void prepareRecentLayoutsMenu();
    void updateRecentPaletteLayoutsWithFilename(const QString &path);
    // Loads the entry without reordering the list; an entry that fails is dropped.
    void recentPaletteLayoutAction(int index);
    void freezePaletteLayoutAction();
    void clearPaletteLayoutAction();
    void morePaletteLayoutAction();
    void fewerPaletteLayoutAction();
    void updateFreezeMenuItemState();

private:
    [[nodiscard]] RecentFileList recentList();
    void applyLayout(const PlistDictionary &layout);
    void rememberLayoutFile(const QString &path);
    void showLayoutError(const QString &message);
    void beep() const;

    CLVAppDelegate &delegate_;
    const QuestionPresenter questions_;
    const std::function<void()> beep_;
    QWidget *mainMenu_ = nullptr;
    std::function<PlistArray()> openLibs_;
};

} // namespace velloran
