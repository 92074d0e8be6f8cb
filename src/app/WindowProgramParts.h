// Everything the window program is made of (WindowProgram::Parts), private to src/app: its
// recipe is split over ProgramServices.cpp (the parts' wiring and the services they hand out),
// WindowProgramMenus.cpp (the main menu's commands) and WindowProgram.cpp (launching and the
// event loop).
#pragma once

#include "AppCanvasClipboard.h"
#include "AppCanvasServices.h"
#include "AppClipboard.h"
#include "AppDocumentLoadHost.h"
#include "AppDocumentWindows.h"
#include "AppDuplicateArray.h"
#include "AppLibraryDocuments.h"
#include "AppLibraryReads.h"
#include "AppErrorAlerts.h"
#include "AppMainMenu.h"
#include "AppMenuActions.h"
#include "AppMenus.h"
#include "AppPaletteSyncs.h"
#include "AppPreferenceSheets.h"
#include "AppRecentDocumentsMenu.h"
#include "AppResponders.h"
#include "AppShellHost.h"
#include "AppTouchBarApplication.h"
#include "AppTransferLibraries.h"
#include "AppTxtBubblesDefaults.h"
#include "AppUserToolsEditor.h"
#include "AppUserToolsMenu.h"
#include "AppWindowShell.h"
#include "ProcessInstalls.h"
#include "ProgramServices.h"
#include "UnsavedChangesAlert.h"
#include "WindowProgramAdapters.h"
#include "api/AutomationServer.h"
#include "application/AppDocumentApplicationHost.h"
#include "application/AppDocumentSettingsDefaults.h"
#include "application/AppLifecycle.h"
#include "application/AppWindowPlacement.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/LibraryFiles.h"
#include "application/OneShotScheduler.h"
#include "application/RecentDocuments.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CanvasViewModelHosts.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/commands/BlendGroupMaker.h"
#include "canvas/snapping/GridSnapFactory.h"
#include "formats/pdf/PdfPageImporter.h"
#include "model/graphic/CLVTransfer.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "platform/DesktopRecentFiles.h"
#include "platform/UserDefaults.h"
#include "text/attributes/NewTextStyle.h"
#include "text/spelling/HunspellSpellChecker.h"
#include "ui/PrinterAccessQt.h"
#include "ui/TextAttributeAlertsQt.h"
#include "ui/about/AboutUndoWindows.h"
#include "ui/context/ActionResponder.h"
#include "ui/fontmap/FontMapProgramHosts.h"
#include "ui/library/LibraryPalettes.h"
#include "ui/library/LibraryToolPaletteList.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/libraries/LibraryMenus.h"
#include "ui/menus/palettelist/PaletteLayoutCommands.h"
#include "ui/menus/palettelist/PaletteStatesHost.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/menus/validation/SpellingMenu.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/palettes/ArrangeToolMenuNames.h"
#include "ui/palettes/arrows/NamedArrows.h"
#include "ui/palettes/blend/CLVBlendPanel.h"
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/panels/CLVPaletteMonitor.h"
#include "ui/panels/TextPalettes.h"
#include "ui/printing/PrintOperationRunnerQt.h"
#include "ui/responder/ResponderChain.h"
#include "ui/text/CLVSpellingPanel.h"
#include "ui/toolbar/AppDelegateToolbarTarget.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"
#include "ui/window/CanvasAttributeDropsQt.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/window/TransferPalettes.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;

// Everything the window program makes, in the order it is made; members are destroyed in the
// reverse order, so that each outlives the parts made after it that reach it.
struct WindowProgram::Parts {
    Parts(const QStringList &arguments, const ServicesEdit &edit, CLVAPIKeychain apiKeychain);
    ~Parts();
    // The recipe of the services below, from the parts they point to: one part for each kind of
    // service, then the theme every drawing, canvas, window and palette draws with.
    [[nodiscard]] WindowProgramServices makeServices();
    [[nodiscard]] DocumentServices makeDocumentServices();
    [[nodiscard]] TextServices makeCanvasTextServices();
    [[nodiscard]] FormatServices makeFormatServices();
    [[nodiscard]] CanvasServices makeCanvasServices();
    [[nodiscard]] WindowServices makeWindowServices();
    void followTheTheme(WindowProgramServices &made);
    // The main menu's commands, submenus and spelling panel, once every part they reach exists.
    void makeMenus();
    // The Library menu, its actions and the launch restore's host; with a main menu only.
    void makeLibraryMenus();
    // The settings window and Velloran > Settings...
    void makeSettingsWindow();
    // What the user's tool sets reach of the program.
    [[nodiscard]] UserToolPaletteSets::Hooks userToolSetHooks();

    // The shared palettes' services before the program's own replace them (none in a process
    // that registered none yet). The palettes outlive the program: when it goes, it hands these
    // back, so that no palette made after it is given services that reach its parts, and the
    // palettes made while it ran mark the items of the menu these name.
    std::optional<CLVPanelServices> replacedPaletteServices = registeredSharedPaletteServices();
    // Held while the program lives, and let go first when it goes: the palettes' services that
    // call into its parts ask it, so that a palette made while it ran and kept after it reaches
    // nothing of it.
    std::shared_ptr<const bool> paletteServicesLife = std::make_shared<const bool>(true);
    // The failures of the font-map sets, the application-support folder and the automation
    // server; made first after those, as the delegate tells it of a refused font map set at launch.
    AppErrorAlerts errorAlerts;
    // "Will finish launching": the delegate, whose making runs the process-wide set-up (the
    // registry of graphic classes included), the launch and termination sequences, and the
    // document controller with its windows. The windows go before the documents they show.
    CLVAppDelegate delegate;
    // What the documents, text, formats, canvases and windows made below are handed. Made before
    // them and filled once they all exist, so that it outlives every object that reads it.
    WindowProgramServices services;
    // Spelling in the user's language; made before the windows, whose spelling handlers keep
    // their ignored words in it until they close.
    std::unique_ptr<HunspellSpellChecker> spellChecker = HunspellSpellChecker::makeForUser();
    // The undo panel and the about window the delegate reaches.
    AboutUndoWindows aboutUndo{MainWindowTracker::shared(), [this] { return delegate.fields().nLaunches; }};
    QtOneShotScheduler lifecycleTimers;
    AppLifecycle lifecycle{delegate, UserDefaults::standard(), lifecycleTimers};
    // New drawing windows are placed by the screens, the preference and the open windows; made
    // before the documents' host, which hands it to new drawings.
    AppWindowPlacement placement{delegate, UserDefaults::standard(), [this] { return documents.documents(); }};
    // The style new text takes where a drawing keeps none, in the user's defaults.
    ApplicationTextStyle applicationTextStyle{UserDefaults::standard()};
    // New drawings copy the delegate's settings; closed ones go to the delayed release.
    AppDocumentApplicationHost documentHost{delegate, lifecycle, applicationTextStyle};
    // The drawing windows' settings sheets read and set the delegate's defaults through this.
    AppDocumentSettingsDefaults settingsDefaults{delegate};
    // The open library palettes, front first; made before the documents, whose palettes leave it
    // as they go.
    LibraryPalettes libraryPalettes;
    // Those palettes as the tool palettes see them, in their tool choice.
    LibraryToolPaletteList libraryToolPalettes{libraryPalettes};
    // And as the transfer palette sees them, as targets whose selected elements it edits.
    AppTransferLibraries transferLibraries{libraryPalettes};
    CLVAppDocController documents{services.documents};
    // The drawings opened and saved, for File > Open Recent and the desktop's recently used files.
    DesktopRecentFiles desktopRecentFiles{DesktopRecentFiles::defaultFilePath(),
                                          {QStringLiteral("Velloran"), QStringLiteral("'velloran %u'")}};
    RecentDocuments recentDocuments{delegate, &desktopRecentFiles};
    // A drawing with unsaved changes asks before its window closes or the program quits.
    UnsavedChangesAlert unsavedChangesAlert;
    // The library documents' palettes, and File > Save and its neighbours while one is active.
    AppLibraryDocuments libraryDocuments{documents, libraryPalettes, delegate, unsavedChangesAlert};
    // The windows' toolbar choices and the toolbar colour list last from run to run.
    AppWindowShell windowShell{delegate, documents};
    // What the canvases ask of the program, made before the windows that hand it to them.
    // Patterns, hatches and colours dropped on a canvas graphic, applied by their palettes.
    CanvasAttributeDropsQt attributeDrops;
    TransferPalettes transferPalettes;
    ArrangeToolActions arrangeToolActions;
    // A PDF another program returns for the selection, placed as pages or an equation.
    CanvasPdfPlacement pdfPlacement;
    // The knobs drawn over a selected graphic's gradient, and their drags.
    GradientOnScreenAdjuster gradientAdjuster;
    // The conversion Repeat makes again, in whichever drawing window is in front.
    LastConversion lastConversion;
    // The library item a library palette arms for the placing tools, shared by every canvas.
    // An item placed keeps only the attributes its active transfer has in scope.
    LibraryPlacementSlot libraryPlacement{std::nullopt, [](CLVGraphic &graphic) {
        const std::shared_ptr<CLVTransfer> &transfer = graphic.clvTransfer();
        if (transfer && transfer->activeTransfer() && transfer->graphicScopeTransfer())
            applyScopeTransferToGraphic(*transfer, graphic);
    }};
    // The snap markers of every canvas: the mark of a snapped vertex.
    GridSnapFactory snapFactory;
    // Every window it makes, and its canvas, gets services.windows and services.canvas, filled
    // before the first window is made; each window's export controller beeps and records the
    // options through services.formats.
    AppDocumentWindows windows{documents, lifecycle, &services.canvas, &services.windows, &services.formats};
    // The launch and quit steps that need the desktop, and the program's alerts.
    AppShellHost shell{delegate, lifecycle};
    // A library opened from a window is read in the background: past a second its progress panel
    // shows, and a library that did not read says why once it is done.
    AppLibraryReads libraryReads{documents, [this](const QString &message, const QString &informative) {
                                     shell.showAlert(AlertSeverity::Warning, message, informative);
                                 }};
    // A drawing being read: the launch check, the notices it shows when read, and the import
    // analysis sheet of a DXF drawing.
    AppDocumentLoadHost documentLoadHost{lifecycle, shell, delegate, documents};
    // File > New from Clipboard.
    AppClipboard clipboard{documents, windows, shell};
    // The text palettes that follow the canvas's selected text.
    TextPalettes textPalettes;
    // Flow around graphics and the tab markers for new text, as the paragraph and tabs palettes set them.
    AppTextFormSettings textFormSettings{delegate};
    // Edit > Repeat of the duplicate-array sheets and the folder of their settings files.
    AppDuplicateArray duplicateArray{delegate};
    // The automation interface's attribute actions, applied on the canvas through those palettes.
    WindowGraphicTransfer graphicTransfer;
    // While the notice of a PDF page that cannot be drawn is up.
    bool pdfPageNoticeShowing = false;
    // The named arrows file as the DXF reader sees it.
    NamedArrowShapesFromFile namedArrowShapesOfFile;
    // The font map window edits the delegate's set and shows the fonts of foreign drawings read.
    // Shared with the shared window, which outlives the program and sees it expire with it.
    std::shared_ptr<AppFontMapWindowHost> fontMapWindowHost = std::make_shared<AppFontMapWindowHost>(
        delegate, errorAlerts, [this]() -> MainMenuItems * { return mainMenu ? &mainMenu->menu() : nullptr; });
    FontMapWindowSync fontMapWindowSync;
    // Ungroup PDF and Convert to Vector Graphic turn placed PDF pages into editable graphics,
    // with the delegate's text combining, base font, font maps and working colour space of the moment.
    PdfPageImporter pdfImporter{[this] { return pdfCaptureSettingsOf(delegate, documentHost); }};
    // The automation interface's server, started at launch and by its settings sheet as the
    // delegate's settings say, and stopped at quit.
    // The library documents the program holds, as the automation interface sees them: those
    // opened from the command line, File > Open or the interface itself.
    LibraryFileCatalogue libraryFiles{&documents};
    AutomationServer automationServer{[this] { return delegate.apiSettings(); }, &errorAlerts};
    // The arrange tools' names its library objects give, read from the main menu.
    MainMenuArrangeToolNames arrangeToolNames{[this]() -> const MainMenuItems * {
        return mainMenu ? &mainMenu->menu() : nullptr;
    }};
    AppTxtBubblesDefaults txtBubblesDefaults{delegate};
    // The settings sheets (automation, cursor, trackpad, speech bubbles), made at first use.
    AppPreferenceSheets preferenceSheets{delegate, automationServer, txtBubblesDefaults, windows};
    // The touch bar's images, clipboard question and cursor toggles.
    AppTouchBarApplication touchBarApplication{delegate, windows, [this] { preferenceSheets.cursorSettingsApplied(); }};
    // The settings window, made with the menus; it hosts those sheets.
    std::unique_ptr<CLVPreferencesPanel> settingsWindow;
    // The text commands' beeps and font warnings.
    TextAttributeAlertsQt textAttributeAlerts;
    // The machine's printers, and printing through Qt Print Support with a drawing's window as
    // the print dialog's parent.
    PrinterAccessQt printerAccess;
    PrintOperationRunnerQt printRunner{[](DocumentControllerHost *controller) -> QWidget * {
        CLVDocumentController *drawing = CLVDocumentController::of(controller);
        return drawing ? drawing->window() : nullptr;
    }};
    // Pop-down menus of the toolbar and the pick palettes' popups.
    ModalToolbarMenuPresenter toolbarMenuPresenter;
    PopupPickPaletteRunner pickPaletteRunner;
    StellateSidesFromPalette stellateSides;
    ShapeSettingsFromDelegate shapeSettings{delegate};
    // Format > Blend, the toolbar's and the context menu's Blend make their blends here.
    BlendGroupMaker blendGroupMaker;
    // What blends ask of the blends palette while they draw.
    BlendPanelFromPalette blendPaletteHost;
    // The main menu, read once and shown by every drawing window's own menu bar. Without its
    // resource the program runs without menus.
    QString mainMenuError;
    // Shared so that the shared palettes, which outlive the program, see it go.
    std::shared_ptr<AppMainMenu> mainMenu = AppMainMenu::fromBundle(&mainMenuError);
    // Its commands go to the front drawing's window controller, then its document, then the
    // application responder, last in the chain.
    ActionTable appResponder;
    AppResponderChain responders{[this] { return windows.frontController(); }, appResponder};
    // Toolbar items aimed at the application go up the same chain.
    AppDelegateToolbarTarget appToolbarTarget{{
        [](const QString &action, QObject *sender) { return ResponderChain::shared().sendAction(action, sender); },
        [](const QString &action) { return ResponderChain::shared().targetForAction(action) != nullptr; },
    }};
    AppWindowUtilities windowUtilities{delegate};
    PaletteLayoutCommands paletteLayouts{delegate};
    // The palettes' places, forms, heights and order, recorded and restored at launch.
    PaletteStatesHost paletteStates{delegate.fields()};
    // A palette that changed its fine scale, form or place has the palette states recorded (0.3 s
    // later, once); one the user handled ends the pending window shade; a palette switched to its
    // other form has the delegate open that form next time.
    AppPaletteNews paletteNews{delegate};
    // Snaps a graphic palette moved near another's bottom-left corner to touch it.
    CLVPaletteMonitor paletteMonitor;
    // The one spelling panel, acting on the drawing window that used it last; made with the
    // menus, whose Spelling submenu follows it until they go.
    std::unique_ptr<CLVSpellingPanel> spellingPanel;
    // Validation, preparation, the submenus' delegates, the key-equivalent filter, the user's
    // menu keys and the palette, drawer and mode commands.
    std::optional<AppMenus> menus;
    // The canvas commands' heads-up message, Repeat, centred-text choice and quick keys, handed to
    // every drawing window.
    std::shared_ptr<AppCanvasServices> canvasServices;
    // File > Open Recent, the delegate of its submenu; goes before the main menu.
    std::optional<AppRecentDocumentsMenu> recentDocumentsMenu;
    // View > User Tools, the delegate of its submenu; goes before the main menu.
    std::optional<AppUserToolsMenu> userToolsMenu;
    // View > User Tools > New... and Edit >: the user tools editor, made at first use.
    std::optional<AppUserToolsEditor> userToolsEditor;
    // The Library menu: the tool and user libraries' entries and the open palettes'; the launch
    // restore loads them. Goes before the main menu.
    std::optional<LibraryMenus> libraryMenus;
    // The process-wide installs that reach the parts above (the transfer palette's library
    // targets, the shared palettes' services, the user tool sets' hooks); the last part, so that
    // they are taken back first.
    ProcessInstalls installs;
};

} // namespace velloran
