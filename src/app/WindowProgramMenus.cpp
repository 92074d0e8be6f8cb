// The last step of the window program's recipe: the main menu's bar on the shell and the palette
// layouts, the application responder's commands, File > Open Recent, the submenus' delegates,
// Repeat and the spelling panel, once every part they reach exists.
#include "WindowProgramParts.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "ui/help/CLVHelpBrowser.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/frame/AlertWindows.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QMenuBar>

#include <cstdio>

namespace velloran {

namespace {

// Velloran > Settings..., which reads "Hide Settings" while the window shows.
constexpr int kSettingsMenuItemTag = 9102000;

} // namespace

// Hands out the main menu's bar first, then makes the actions, submenus, settings window, Repeat,
// canvas services and spelling panel. With no main menu, menus, recentDocumentsMenu, the user
// tools parts and libraryMenus stay empty, while the actions, settings window, canvas services and
// spelling panel are still made; later steps therefore test mainMenu or menus before using them.
void WindowProgram::Parts::makeMenus()
{
    if (!mainMenu)
        std::fprintf(stderr, "velloran: no main menu: %s\n", mainMenuError.toLocal8Bit().constData());
    if (mainMenu) {
        // The windows are looked up when the function is called, so drawings opened later are
        // included.
        mainMenu->setDrawingWindows([this] { return windows.windowsFrontToBack(); });
        shell.setMainMenu(mainMenu->menuBar());
        paletteLayouts.setMainMenu(mainMenu->menuBar());
        paletteLayouts.prepareRecentLayoutsMenu();
    }
    // The pointers borrow parts of the program; only mainMenuBar can be null, when there is no
    // main menu.
    AppMenuActionHosts menuHosts;
    menuHosts.delegate = &delegate;
    menuHosts.documents = &documents;
    menuHosts.lifecycle = &lifecycle;
    menuHosts.windowUtilities = &windowUtilities;
    menuHosts.paletteLayouts = &paletteLayouts;
    menuHosts.mainMenuBar = mainMenu ? mainMenu->menuBar() : nullptr;
    menuHosts.showAlert = [this](AlertSeverity severity, const QString &message, const QString &informative) {
        shell.showAlert(severity, message, informative);
    };
    menuHosts.reviewUnsavedDrawings = [this] {
        // True lets the action go on. The libraries are reviewed only once the drawings' review
        // answers true, so a refusal there asks nothing more.
        return windows.reviewUnsavedDrawings() && libraryDocuments.reviewUnsavedLibraries();
    };
    registerAppMenuActions(appResponder, menuHosts);
    if (mainMenu) {
        recentDocumentsMenu.emplace(recentDocuments, documents,
                                    [this](const QString &message, const QString &informative) {
                                        shell.showAlert(AlertSeverity::Warning, message, informative);
                                    });
        recentDocumentsMenu->install(mainMenu->menu(), appResponder);
        userToolsMenu.emplace(UserToolPaletteSets::shared());
        userToolsMenu->install(mainMenu->menu(), appResponder);
        userToolsEditor.emplace(
            delegate, UserToolPaletteSets::shared(),
            [this](const QString &message, const QString &informative) {
                shell.showAlert(AlertSeverity::Warning, message, informative);
            },
            [this]() -> MainMenuItems * { return mainMenu ? &mainMenu->menu() : nullptr; });
        userToolsEditor->install(appResponder);
    }
    // Needed with or without a main menu, and before the sheets' actions are registered, which
    // dereferences settingsWindow.
    makeSettingsWindow();
    // Automation Settings and Text Bubble Settings open their sheets on the settings window.
    preferenceSheets.registerActions(appResponder, *settingsWindow);
    if (mainMenu)
        menus.emplace(mainMenu->menu(), appResponder,
                      AppMenus::Hosts{delegate, documents, lifecycleTimers, &windowUtilities, &settingsDefaults,
                                      &UserDefaults::standard(), [this] {
                                          if (userToolsMenu)
                                              userToolsMenu->prepareUserToolsMenu();
                                      }});
    // Repeat of a command registered without a target goes to the front drawing's canvas.
    if (menus) {
        // The front drawing is looked up at each call, not fixed here; with no drawing in front,
        // or one without a document window, the answer is null.
        menus->repeat().setFrontCanvasProvider([this]() -> ActionResponder * {
            CLVDocumentController *front = windows.frontController();
            CLVDocumentWindow *window = front ? documentWindowOf(*front) : nullptr;
            return window ? window->canvasCommands() : nullptr;
        });
    }
    // The duplicate-array sheets offer their duplicates for Repeat on the application responder.
    duplicateArray.install(appResponder, menus ? &menus->repeat() : nullptr);
    // makeLibraryMenus() dereferences mainMenu without a test of its own, so this condition is its
    // precondition.
    if (mainMenu)
        makeLibraryMenus();
    // Comes after menus is filled, since Repeat is passed as a pointer into it: any earlier, that
    // pointer would be null even with a main menu.
    canvasServices = installCanvasServices(windows, delegate, windowUtilities, menus ? &menus->repeat() : nullptr,
                                           mainMenu ? &mainMenu->menu() : nullptr);
    if (menus)
        canvasServices->setRecentFillets(&menus->fillets());
    // The panel borrows the spell checker, which is declared earlier in Parts and so destroyed
    // later. Its two flags are functions, so they read the delegate's fields when asked.
    spellingPanel = std::make_unique<CLVSpellingPanel>(spellChecker.get(), &MainWindowTracker::shared());
    spellingPanel->setApplicationFlags([this] { return delegate.fields().checkGrammar; },
                                       [this] { return delegate.fields().showingSpellingPanel; });
    // A raw pointer is given out here and to the Spelling submenu below; ownership stays with
    // spellingPanel.
    CLVSpellingPanel::install(spellingPanel.get());
    if (menus)
        menus->spelling().setSpellingPanel(spellingPanel.get());
}

// Fills the hosts with the parts and functions the panel calls back, then moves them into the new
// panel, so a host has to be set before that move. The action is registered last, as its handler
// dereferences settingsWindow.
void WindowProgram::Parts::makeSettingsWindow()
{
    PreferencesPanelServices hosts;
    hosts.delegate = &delegate;
    hosts.sheets = &preferenceSheets;
    hosts.runAutomationSheet = [this](QWidget *window) { preferenceSheets.runApiSettings(window); };
    hosts.openDrawings = [this] { return windows.documentsFrontToBack(); };
    hosts.reviewUnsavedWork = [this] { return windows.reviewUnsavedDrawings() && libraryDocuments.reviewUnsavedLibraries(); };
    hosts.terminate = [this] { lifecycle.vlodocTerminate(); };
    hosts.showingChanged = [this](bool showing) {
        // The item is looked up at each change; without a main menu, or an item of that tag,
        // nothing is renamed.
        if (QAction *item = mainMenu ? mainMenu->menu().itemWithTag(kSettingsMenuItemTag) : nullptr)
            item->setText(clvLocalizedString(showing ? QStringLiteral("Hide Settings") : QStringLiteral("Settings...")));
    };
    hosts.arrowSelectTool = [] { CLVToolPanel::sharedCLVToolPanel().setToolPaletteToolToArrowSelectTool(); };
    hosts.helpPages = helpBrowserPages();
    hosts.applicationFolder = applicationSupportFolderPath();
    settingsWindow = std::make_unique<CLVPreferencesPanel>(std::move(hosts));
    appResponder.addAction(QStringLiteral("showCLVPreferencesAction:"),
                           [this](QObject *) { settingsWindow->showCLVPreferencesAction(); });
}

void WindowProgram::Parts::makeLibraryMenus()
{
    LibraryMenus::Hosts hosts;
    hosts.openLibraryPalettes = [this] {
        std::vector<LibraryMenus::OpenPalette> open;
        // Builds a new list at each call, in the order of openLibraryPalettes(). A palette whose
        // window has not loaded, or that has no library, is left out: three open palettes, one of
        // them not loaded, give at most two entries.
        for (CLVLibPalette *palette : libraryPalettes.openLibraryPalettes())
            if (palette->windowHasLoaded() && palette->clvLib())
                open.push_back({palette->clvLib(), palette->titleOrDisplayNameLib(), palette->window(), palette});
        return open;
    };
    hosts.frontDrawing = [] { return MainWindowTracker::shared().mainController(); };
    hosts.reapplyMenuKeys = [this] {
        if (menus)
            menus->menuKeys().reapply();
    };
    hosts.showAlert = [this](const QString &message, const QString &informative) {
        shell.showAlert(AlertSeverity::Warning, message, informative);
    };
    // The hosts are moved in, so they must be complete here. The delegate then gets a pointer to
    // the object inside the optional, which must stay filled while the delegate uses it.
    libraryMenus.emplace(delegate, mainMenu->menu(), std::move(hosts));
    libraryMenus->registerActions(appResponder);
    // The launch restore sends the stored configuration; the automation interface lists the
    // menus' libraries first.
    delegate.setLibraryMenuHost(&*libraryMenus);
    libraryFiles.setMenuLibraries(&delegate.fields().libMenus);
}

} // namespace velloran
