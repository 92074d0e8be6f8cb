// The last step of the window program's recipe: the main menu's bar on the shell and the palette
// layouts, the application responder's commands, File > Open Recent, the submenus' delegates,
// Repeat and the spelling panel, once every part they reach exists.
#include "WindowProgramParts.h"

#include "canvas/CLVDocumentController.h"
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

void WindowProgram::Parts::makeMenus()
{
    if (!mainMenu)
        std::fprintf(stderr, "velloran: no main menu: %s\n", mainMenuError.toLocal8Bit().constData());
    if (mainMenu) {
        mainMenu->setDrawingWindows([this] { return windows.windowsFrontToBack(); });
        shell.setMainMenu(mainMenu->menuBar());
        paletteLayouts.setMainMenu(mainMenu->menuBar());
        paletteLayouts.prepareRecentLayoutsMenu();
    }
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
    // Automation Settings and Text Bubble Settings open their sheets on the front drawing window.
    preferenceSheets.registerActions(appResponder);
    if (mainMenu)
        menus.emplace(mainMenu->menu(), appResponder,
                      AppMenus::Hosts{delegate, documents, lifecycleTimers, &windowUtilities, &settingsDefaults,
                                      &UserDefaults::standard(), [this] {
                                          if (userToolsMenu)
                                              userToolsMenu->prepareUserToolsMenu();
                                      }});
    // Repeat of a command registered without a target goes to the front drawing's canvas.
    if (menus) {
        menus->repeat().setFrontCanvasProvider([this]() -> ActionResponder * {
            CLVDocumentController *front = windows.frontController();
            CLVDocumentWindow *window = front ? documentWindowOf(*front) : nullptr;
            return window ? window->canvasCommands() : nullptr;
        });
    }
    // The duplicate-array sheets offer their duplicates for Repeat on the application responder.
    duplicateArray.install(appResponder, menus ? &menus->repeat() : nullptr);
    if (mainMenu)
        makeLibraryMenus();
    canvasServices = installCanvasServices(windows, delegate, windowUtilities, menus ? &menus->repeat() : nullptr,
                                           mainMenu ? &mainMenu->menu() : nullptr);
    if (menus)
        canvasServices->setRecentFillets(&menus->fillets());
    spellingPanel = std::make_unique<CLVSpellingPanel>(spellChecker.get(), &MainWindowTracker::shared());
    spellingPanel->setApplicationFlags([this] { return delegate.fields().checkGrammar; },
                                       [this] { return delegate.fields().showingSpellingPanel; });
    CLVSpellingPanel::install(spellingPanel.get());
    if (menus)
        menus->spelling().setSpellingPanel(spellingPanel.get());
}

void WindowProgram::Parts::makeLibraryMenus()
{
    LibraryMenus::Hosts hosts;
    hosts.openLibraryPalettes = [this] {
        std::vector<LibraryMenus::OpenPalette> open;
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
    libraryMenus.emplace(delegate, mainMenu->menu(), std::move(hosts));
    libraryMenus->registerActions(appResponder);
    // The launch restore sends the stored configuration; the automation interface lists the
    // menus' libraries first.
    delegate.setLibraryMenuHost(&*libraryMenus);
    libraryFiles.setMenuLibraries(&delegate.fields().libMenus);
}

} // namespace velloran
