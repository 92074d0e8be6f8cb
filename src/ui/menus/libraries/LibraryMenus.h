// The Library menu (10100000 of the main menu): Add Library..., the manage submenu (9905000:
// the user libraries to remove, the tool libraries to add and to remove, Show Names, Show
// Icons) and three sections of library entries between the tagged separators 9906000, 9907000,
// 9908000 and 9909000: the tool libraries, the user's libraries and the open library palettes.
// A tool or user entry opens its library's element submenu; choosing an element puts a copy of
// its graphic into the front drawing, or applies its attributes to the selection when it
// carries only attributes. An open-library entry brings its palette to the front.
//
// Entries and element items are built here, each with its own handler and enabled state (they
// carry no action name, so the responder chain leaves them alone); the fixed items of the menu
// resource send their actions to the application responder (registerActions). Element items are
// titled with the element's name and show its icon at 24 × 24 points as the two flags say; at
// least one of them is on. An element item carries kLibraryElementItemNamesProperty, so that the
// user's menu keys retitle it only while names are shown.
//
// The libraries and their configuration are MenuLibraries' (application/); the launch restore
// reaches this through LibraryMenuHost. Main thread only.
#pragma once

#include "application/LibraryMenuHost.h"
#include "application/MenuLibraries.h"
#include "ui/menus/libraries/LibraryMenuItems.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace velloran {

class ActionTable;
class CLVAppDelegate;
class CLVDocumentController;
class CLVLib;
class MainMenuItems;
class UserInterfaceTheme;

inline constexpr int kLibraryMainMenuTag = 10100000;
inline constexpr int kManageLibraryMenuTag = 9905000;
inline constexpr int kRemoveLibrariesMenuTag = 9905002;
inline constexpr int kAddToolLibrariesMenuTag = 9905003;
inline constexpr int kRemoveToolLibrariesMenuTag = 9905009;
inline constexpr int kShowNamesMyMenuItemTag = 9905015;
inline constexpr int kShowIconsMyMenuItemTag = 9905016;
inline constexpr int kToolLibrariesMarkerTag = 9906000;
inline constexpr int kUserLibrariesMarkerTag = 9907000;
inline constexpr int kOpenLibrariesMarkerTag = 9908000;
inline constexpr int kOpenLibrariesEndMarkerTag = 9909000;
// The side of an element item's icon, in points.
inline constexpr int kLibraryMenuIconSide = 24;

class LibraryMenus final : public LibraryMenuHost {
public:
    // An open library palette as the open-library section needs it.
    struct OpenPalette {
        CLVLib *library = nullptr;
        QString title;               // its title or display name; empty leaves it out
        QPointer<QWidget> window;    // brought to the front by its entry
        const void *identity = nullptr;
    };

    struct Hosts {
        // The open library palettes, front first.
        std::function<std::vector<OpenPalette>()> openLibraryPalettes;
        // The main window's drawing, which element items place into; none without one.
        std::function<CLVDocumentController *()> frontDrawing;
        // After entries were added or removed.
        std::function<void()> reapplyMenuKeys;
        // A modal alert; empty writes the message to the log.
        std::function<void(const QString &message, const QString &informative)> showAlert;
        // The open panel for a library file, starting in the folder (may be empty); the chosen
        // path, or empty when cancelled. Empty: a window-modal file dialog.
        std::function<QString(const QString &startFolder)> chooseLibraryFile;
        // What icons of tool elements are drawn with; none: the factory theme.
        const UserInterfaceTheme *theme = nullptr;
    };

    // The main menu must outlive the menus: going, they take their items out of it.
    LibraryMenus(CLVAppDelegate &delegate, MainMenuItems &mainMenu, Hosts hosts,
                 MenuLibraryFolders folders = MenuLibraryFolders::standard());
    ~LibraryMenus();
    LibraryMenus(const LibraryMenus &) = delete;
    LibraryMenus &operator=(const LibraryMenus &) = delete;

    // The application responder's actions of the fixed items: "menuAddVLLibAction:",
    // "showNamesMyMenuAction:", "showIconsMyMenuAction:". The menus must outlive the table.
    void registerActions(ActionTable &appResponder);

    [[nodiscard]] MenuLibraries &libraries() { return libraries_; }

    // --- launch (LibraryMenuHost) ---------------------------------------------------------------
    // The flags, the update check, the restore, the check marks.
    void loadMyMenuConfig(const PlistDictionary &states) override;
    // Begins reading the menu libraries (see MenuLibraries::restoreLibraries), then builds the
    // user section and the tool section. Launching goes on meanwhile: each library joins its
    // section once it has been read, in load order, and the configuration is recorded once the
    // last has.
    void restoreLibraryMenus(const PlistValue &storedPaths);
    // Whether a menu library is still being read (at launch, or added since).
    [[nodiscard]] bool readingLibraries() const { return libraries_.hasPendingReads(); }

    // --- sections -------------------------------------------------------------------------------
    void buildAddToolsMyMenuLibraries();
    void syncMyMenuMenuLibraries();
    // Rebuilds the open-library section from the open palettes; the library menu runs it before
    // it shows.
    void syncOpenLibariesMenu();
    // A new element submenu of the library (owned by the caller).
    [[nodiscard]] std::unique_ptr<QMenu> actionSubmenuWithLibrary(CLVLib &library);
    // Titles and icons of every element item again, by the flags.
    void rebuildActionMenusMyMenu();
    void syncMyMenuNamesAndIcons();

    // --- menu actions ---------------------------------------------------------------------------
    void menuAddVLLibAction();
    void addToolsLibraryAction(const QAction *item);
    void removeToolsLibraryAction(const QAction *item);
    void removeMenuLibraryAction(const QAction *item);
    void showNamesMyMenuAction();
    void showIconsMyMenuAction();
    // The element at the index of the library's root collection into the front drawing; nothing
    // when the item may not act (validateLibraryElementItem).
    void libMenuMainHit(CLVLib &library, int index);
    // A front drawing with a canvas, an element at the index, and a selection when the element
    // carries only attributes.
    [[nodiscard]] bool validateLibraryElementItem(const CLVLib &library, int index) const;

    // --- the menus, for their users and tests ---------------------------------------------------
    [[nodiscard]] QMenu *myMenuMenu() const;
    [[nodiscard]] QMenu *removeLibrariesMyMenuMenu() const;
    [[nodiscard]] QMenu *addToolsMyMenuMenu() const;
    [[nodiscard]] QMenu *removeToolsMyMenuMenu() const;
    // The entries of a section, in order: 0 tools, 1 user libraries, 2 open libraries.
    [[nodiscard]] std::vector<QAction *> sectionEntries(int section) const;

private:
    struct Entry;

    [[nodiscard]] std::int64_t newMenuTag(std::int64_t base) const;
    // Gives the libraries read since the last look their entries; the record once none is left.
    void takeLibrariesRead(const std::vector<std::shared_ptr<CLVLib>> &read);
    // The tool section built again, its listing's errors said only when asked.
    void buildToolSection(bool sayErrors);
    [[nodiscard]] QAction *marker(int tag) const;
    void insertEntry(QAction *before, const QString &title, std::int64_t tag, CLVLib &library);
    void removeEntry(QAction *entry);
    void setElementItem(QAction *item, const CLVLib &library, int index) const;
    void alert(const QString &message, const QString &informative = {}) const;
    [[nodiscard]] const UserInterfaceTheme &theme() const;

    CLVAppDelegate &delegate_;
    MainMenuItems &mainMenu_;
    Hosts hosts_;
    MenuLibraries libraries_;
    // The element submenus of the tool and user entries, and the libraries they show.
    std::vector<std::unique_ptr<Entry>> entries_;
    QMetaObject::Connection openSectionSync_;
    // Looks in on the menu libraries being read.
    QTimer readsTimer_;
    // A tool library added is being read: the tool section is built again once the reads end.
    bool toolSectionAwaitsReads_ = false;
};

} // namespace velloran
