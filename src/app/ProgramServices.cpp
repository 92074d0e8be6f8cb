#include "ProgramServices.h"

#include "AppBurstShapes.h"
#include "AppCanvasServices.h"
#include "AppClipboard.h"
#include "AppDocumentLoadHost.h"
#include "AppDocumentWindows.h"
#include "AppDrawingPrinter.h"
#include "AppErrorAlerts.h"
#include "AppMainMenu.h"
#include "AppMenuActions.h"
#include "AppMenus.h"
#include "AppPreferenceSheets.h"
#include "AppPaletteSyncs.h"
#include "AppRecentDocumentsMenu.h"
#include "AppResponders.h"
#include "AppShellHost.h"
#include "AppTxtBubblesDefaults.h"
#include "AppWindowShell.h"
#include "UnsavedChangesAlert.h"
#include "WindowProgramAdapters.h"
#include "api/ApiDashSpec.h"
#include "api/ApiHatchSpec.h"
#include "api/AutomationServer.h"
#include "application/LibraryFiles.h"
#include "application/AppDocumentApplicationHost.h"
#include "application/AppDocumentSettingsDefaults.h"
#include "application/AppLifecycle.h"
#include "application/AppSettingNames.h"
#include "application/AppWindowPlacement.h"
#include "application/ApplicationStateKeys.h"
#include "application/ApplicationStatics.h"
#include "application/SvgPixelSizeNames.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/OneShotScheduler.h"
#include "application/RecentDocuments.h"
#include "attributes/ColorCatalog.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/commands/BlendGroupMaker.h"
#include "canvas/clipboard/CanvasAttributeDrops.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/CanvasViewModelHosts.h"
#include "canvas/snapping/GridSnapFactory.h"
#include "canvas/clipboard/TransferApplication.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportRun.h"
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "converter/DxfDataFromDocDict.h"
#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/bitmap/CLVDocBitmapImageOperation.h"
#include "formats/pdf/CLVDocPDFOperation.h"
#include "formats/pdf/PdfPageImporter.h"
#include "formats/svg/in/CLVDocSVGOperation.h"
#include "formats/svg/in/SvgImport.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVFontMap.h"
#include "model/hosts/FontMapSyncHost.h"
#include "ui/fontmap/FontMapProgramHosts.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/document/CLVDocument.h"
#include "application/ApplicationSettingsObjects.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/document/DocumentThumbnail.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVJoin.h"
#include "model/roles/PathRole.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/group/CLVGroup.h"
#include "model/kinds/ModelKinds.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/NamedArrowShapes.h"
#include "model/hosts/PrinterAccess.h"
#include "model/hosts/StellateSidesHost.h"
#include "model/page/CLVPrintOperation.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/DesktopRecentFiles.h"
#include "platform/UserDefaults.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/attributes/NewTextStyle.h"
#include "model/document/textstyle/TextStyleLoading.h"
#include "text/editing/TextSpellChecker.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "text/spelling/HunspellSpellChecker.h"
#include "ui/PrinterAccessQt.h"
#include "ui/TextAttributeAlertsQt.h"
#include "ui/about/AboutUndoWindows.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "ui/help/CLVHelpBrowser.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/palettes/arrows/NamedArrows.h"
#include "ui/palettes/ArrangeToolMenuNames.h"
#include "ui/palettes/blend/CLVBlendPanel.h"
#include "ui/palettes/ToolPaletteRoster.h"
#include "ui/palettes/controlsets/ControlSetLayouts.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/hatch/NamedHatches.h"
#include "ui/palettes/layout/PaletteLayoutCommands.h"
#include "ui/palettes/layout/PaletteOrdering.h"
#include "ui/palettes/layout/PaletteStatesHost.h"
#include "ui/panels/CLVPaletteMonitor.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/TextPalettes.h"
#include "ui/text/SharedFontFamilyMenu.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/printing/PrintOperationRunnerQt.h"
#include "ui/responder/ActionResponder.h"
#include "ui/responder/ResponderChain.h"
#include "ui/toolbar/AppDelegateToolbarTarget.h"
#include "ui/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/window/AlertWindows.h"
#include "ui/window/PaletteStacking.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasAttributeDropsQt.h"
#include "ui/window/TransferPalettes.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/text/CLVSpellingPanel.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace velloran {

namespace {

// The services a running program installed, for its hook checks: a hook counts as installed
// while its slot holds the program's own instance. All none while no such program runs.
struct WindowProgramInstances {
    const PrinterAccessQt *printerAccess = nullptr;
};
WindowProgramInstances runningWindowProgram;

struct PrintProgramInstances {
    const PrinterAccessQt *printerAccess = nullptr;
};
PrintProgramInstances runningPrintProgram;

// The slot holds the program's instance (and the program runs).
template <class Slot, class Instance>
bool holds(const Slot *slot, const Instance *instance)
{
    return instance && slot == instance;
}

} // namespace

// --- the window program --------------------------------------------------------------------------

// Everything the window program makes, in the order it is made; members are destroyed in the
// reverse order, after the destructor has taken the process-wide services back out.
struct WindowProgram::Parts {
    explicit Parts(const QStringList &arguments);
    ~Parts();
    // The recipe of the services below, from the parts they point to.
    [[nodiscard]] WindowProgramServices makeServices();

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
    AboutUndoWindows aboutUndo{[this] { return delegate.fields().nLaunches; }};
    QtOneShotScheduler lifecycleTimers;
    AppLifecycle lifecycle{delegate, UserDefaults::standard(), lifecycleTimers};
    // New drawings copy the delegate's settings; closed ones go to the delayed release.
    AppDocumentApplicationHost documentHost{delegate, lifecycle};
    // The drawing windows' settings sheets read and set the delegate's defaults through this.
    AppDocumentSettingsDefaults settingsDefaults{delegate};
    CLVAppDocController documents{services.documents};
    // The drawings opened and saved, for File > Open Recent and the desktop's recently used files.
    DesktopRecentFiles desktopRecentFiles{DesktopRecentFiles::defaultFilePath(),
                                          {QStringLiteral("Velloran"), QStringLiteral("'velloran %u'")}};
    RecentDocuments recentDocuments{delegate, &desktopRecentFiles};
    // New drawing windows are placed by the screens, the preference and the open windows.
    AppWindowPlacement placement{delegate, UserDefaults::standard(), [this] { return documents.documents(); }};
    // A drawing with unsaved changes asks before its window closes or the program quits.
    UnsavedChangesAlert unsavedChangesAlert;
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
    // The snap markers of every canvas: the mark of a snapped vertex.
    GridSnapFactory snapFactory;
    // Every window it makes, and its canvas, gets services.windows and services.canvas, filled
    // before the first window is made; each window's export controller beeps and records the
    // options through services.formats.
    AppDocumentWindows windows{documents, lifecycle, &services.canvas, &services.windows, &services.formats};
    // The launch and quit steps that need the desktop, and the program's alerts.
    AppShellHost shell{delegate, lifecycle};
    // A drawing being read: the launch check, the notices it shows when read, and the import
    // analysis sheet of a DXF drawing.
    AppDocumentLoadHost documentLoadHost{lifecycle, shell, delegate, documents};
    // File > New from Clipboard.
    AppClipboard clipboard{documents, windows, shell};
    // The text palettes that follow the canvas's selected text.
    TextPalettes textPalettes;
    // Flow around graphics and the tab markers for new text, as the paragraph and tabs palettes set them.
    AppTextFormSettings textFormSettings{delegate};
    // The automation interface's attribute actions, applied on the canvas through those palettes.
    CanvasGraphicTransfer graphicTransfer;
    // The failures of the font-map sets, the application-support folder and the automation server.
    AppErrorAlerts errorAlerts;
    // While the notice of a PDF page that cannot be drawn is up.
    bool pdfPageNoticeShowing = false;
    // The named arrows file as the DXF reader sees it.
    NamedArrowShapesFromFile namedArrowShapesOfFile;
    // The font map window edits the delegate's set and shows the fonts of foreign drawings read.
    AppFontMapWindowHost fontMapWindowHost{delegate};
    FontMapWindowSync fontMapWindowSync;
    // Ungroup PDF and Convert to Vector Graphic turn placed PDF pages into editable graphics,
    // with the delegate's text combining, base font, font maps and working colour space of the moment.
    PdfPageImporter pdfImporter{[this] { return pdfCaptureSettingsOf(delegate, documentHost); }};
    // The automation interface's server, started at launch and by its settings sheet as the
    // delegate's settings say, and stopped at quit.
    // The libraries the automation interface opens from their files, until library palettes land.
    LibraryFileCatalogue libraryFiles;
    AutomationServer automationServer{[this] { return delegate.apiSettings(); }, &errorAlerts};
    // The arrange tools' names its library objects give, read from the main menu.
    MainMenuArrangeToolNames arrangeToolNames;
    AppTxtBubblesDefaults txtBubblesDefaults{delegate};
    // The automation interface's and the speech bubbles' settings sheets, made at first use.
    AppPreferenceSheets preferenceSheets{delegate, automationServer, txtBubblesDefaults, windows};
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
    std::unique_ptr<AppMainMenu> mainMenu = AppMainMenu::fromBundle(&mainMenuError);
    // Its commands go to the front drawing's window controller, then its document, then the
    // application responder, last in the chain.
    ActionTable appResponder;
    AppResponderChain responders{[this] { return windows.frontController(); }, appResponder};
    // Toolbar items aimed at the application go up the same chain.
    AppDelegateToolbarTarget appToolbarTarget;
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
    // Validation, preparation, the submenus' delegates, the key-equivalent filter, the user's
    // menu keys and the palette, drawer and mode commands.
    std::optional<AppMenus> menus;
    // The canvas commands' heads-up message, Repeat, centred-text choice and quick keys, handed to
    // every drawing window.
    std::shared_ptr<AppCanvasServices> canvasServices;
    // The one spelling panel, acting on the drawing window that used it last.
    std::unique_ptr<CLVSpellingPanel> spellingPanel;
    // File > Open Recent, the delegate of its submenu; goes before the main menu.
    std::optional<AppRecentDocumentsMenu> recentDocumentsMenu;
};

WindowProgram::Parts::Parts(const QStringList &arguments)
{
    runningWindowProgram = {.printerAccess = &printerAccess};
    services = makeServices();
    setDxfSettingsDelegate(&delegate);
    // The process-wide services, one after the other.
    setDocumentSettingsDefaults(&settingsDefaults);
    setFontMapAlertPresenter(&errorAlerts);
    setFontMapWindowHost(&fontMapWindowHost);
    setFontMapSyncHost(&fontMapWindowSync);
    setApplicationSupportAlertPresenter(&errorAlerts);
    // DXF arrow blocks take the user's named arrow shapes of the same name.
    setNamedArrowShapes(&namedArrowShapesOfFile);
    setPrinterAccess(&printerAccess);
    setAppStellateSidesHost(&stellateSides);
    installBlendGroupBuilder(&blendGroupMaker);
    setBlendPanelHost(&blendPaletteHost);
    setToolbarColorListSettingHost(&windowShell.toolbarColorListSetting());
    // Alerts and sheets stay above the palettes, which window managers keep above other windows.
    keepModalWindowsAbovePalettes();
    // Palettes stand above every drawing window, whichever drawing is in front.
    keepPalettesAboveDrawingWindows();
    // The pattern palette's image-file sheets start in, and record, the colour-list folder.
    CLVPatternPanel::setColorListFolderFunctions([this] { return delegate.fields().colorListPath; },
                                                 [this](const QString &folder) {
                                                     delegate.fields().colorListPath = folder;
                                                     delegate.recordPanelStates();
                                                 });
    // The gradient palette's burst shapes live in the palette states between runs.
    installBurstShapesStore(delegate);
    setTextFormAppSettings(&textFormSettings);
    // Compact palettes arrange their rows as the user left them, from the delegate's stored layouts.
    setStoredControlSetArrangementSource([this] {
        const AppDelegateFields &fields = delegate.fields();
        return StoredControlSetArrangement{fields.controlSetDicts.value_or(PlistArray{}),
                                           fields.panelSlotDicts.value_or(PlistArray{})};
    });
    // New speech bubbles start from the held bubble: the stored one, else the factory one.
    setTxtBubbleDefaultsSource([this] { return std::optional<PlistDictionary>(txtBubblesDefaults.heldTxtBubblesProperties()); });
    // Help buttons open the help window.
    installHelpBrowserAsHelpHandler();
    // Leaving the program and coming back restacks the palettes in the order they had.
    installPaletteRestackOnActivation();
    installSharedToolbarPalette(QString::fromLatin1(kAppDelegateTargetName), &appToolbarTarget);
    responders.install(ResponderChain::shared());

    // The services handed to the objects that use them.
    delegate.setPaletteStatesHost(&paletteStates);
    CLVPaletteMonitor::install(&paletteMonitor);
    // Graphics, layers and drawings tell the inspector of their changes while it shows.
    setSharedGraphicInspector(&CLVGInspectorPanel::sharedPanelController());
    delegate.setWindowsHost(&aboutUndo);
    delegate.setClipboardHost(&clipboard);
    documentHost.setWindowPlacement(&placement);
    documentHost.setStylePanelSync(&syncStylePaletteWhenShown);
    documents.setCLVAppDelegate(&delegate);
    documents.setWindowHost(&windows);
    windows.setUnsavedChangesPresenter(&unsavedChangesAlert);
    windows.setWindowShell(&windowShell);
    lifecycle.setDocumentController(&documents);
    lifecycle.setOpenOnLaunch(openOnLaunchFilesFromArguments(arguments));
    shell.setDocuments(&documents, &windows);
    lifecycle.setLaunchHost(&shell);
    automationServer.setDocumentController(&documents);
    automationServer.setArrangeToolNames(&arrangeToolNames);
    automationServer.setGraphicTransfer(&graphicTransfer);
    automationServer.setLibrariesHost(&libraryFiles);
    // The automation interface's dash names are the palettes' named dashes, the user's included;
    // its hatch names the factory hatches'.
    automationServer.setNamedAttributes(
        []() -> const std::vector<std::shared_ptr<const CLVDashPattern>> & {
            if (!namedDashPatternsLoaded())
                loadNamedDashPatterns();
            return namedDashPatterns();
        },
        apiNamedHatchesReadOnce(&defaultNamedHatchesArrayData));
    lifecycle.setAutomationServerHost(&automationServer);
    shell.watchTerminationSignals();
    // Every drawing opened or saved is listed in File > Open Recent.
    documents.setRecentDocuments(&recentDocuments);
    recentDocuments.restore();
    responders.documentResponder().setSavedHandler([this](const QString &path) { recentDocuments.noteDocument(path); });
    // Saving at the unsaved-changes question is File > Save of that drawing.
    windows.setDocumentSaver([this](CLVDocument &document, QWidget *window) {
        return responders.documentResponder().saveDocument(document, window);
    });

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
    menuHosts.reviewUnsavedDrawings = [this] { return windows.reviewUnsavedDrawings(); };
    registerAppMenuActions(appResponder, menuHosts);
    if (mainMenu) {
        recentDocumentsMenu.emplace(recentDocuments, documents,
                                    [this](const QString &message, const QString &informative) {
                                        shell.showAlert(AlertSeverity::Warning, message, informative);
                                    });
        recentDocumentsMenu->install(mainMenu->menu(), appResponder);
    }
    // Automation Settings and Text Bubble Settings open their sheets on the front drawing window.
    preferenceSheets.registerActions(appResponder);
    if (mainMenu)
        menus.emplace(mainMenu->menu(), appResponder,
                      AppMenus::Hosts{delegate, documents, lifecycleTimers, &windowUtilities, &settingsDefaults});
    // Repeat of a command registered without a target goes to the front drawing's canvas.
    if (menus) {
        menus->repeat().setFrontCanvasProvider([this]() -> ActionResponder * {
            CLVDocumentController *front = windows.frontController();
            CLVDocumentWindow *window = front ? documentWindowOf(*front) : nullptr;
            return window ? window->canvasCommands() : nullptr;
        });
    }
    canvasServices = installCanvasServices(windows, delegate, windowUtilities, menus ? &menus->repeat() : nullptr,
                                           mainMenu ? &mainMenu->menu() : nullptr);
    if (menus)
        canvasServices->setRecentFillets(&menus->fillets());
    spellingPanel = std::make_unique<CLVSpellingPanel>(spellChecker.get());
    spellingPanel->setApplicationFlags([this] { return delegate.fields().checkGrammar; },
                                       [this] { return delegate.fields().showingSpellingPanel; });
    CLVSpellingPanel::install(spellingPanel.get());
    if (menus)
        menus->spelling().setSpellingPanel(spellingPanel.get());
}

WindowProgram::Parts::~Parts()
{
    CLVDocument::finishPendingReleases();
    runningWindowProgram = {};
    setDxfSettingsDelegate(nullptr);
    lifecycle.setAutomationServerHost(nullptr);
    if (menus)
        menus->spelling().setSpellingPanel(nullptr);
    CLVSpellingPanel::install(nullptr);
    spellingPanel.reset();
    windows.setDocumentSaver(nullptr);
    windows.setCanvasApplicationServices(nullptr);
    canvasServices.reset();
    menus.reset();
    installSharedToolbarPalette(QString::fromLatin1(kAppDelegateTargetName), nullptr);
    ResponderChain::shared().setProvider(nullptr);
    removeHelpBrowserHandler();
    setStoredControlSetArrangementSource(nullptr);
    CLVPatternPanel::setColorListFolderFunctions(nullptr, nullptr);
    removeBurstShapesStore();
    setTextFormAppSettings(nullptr);
    setToolbarColorListSettingHost(nullptr);
    setAppStellateSidesHost(nullptr);
    installBlendGroupBuilder(nullptr);
    setBlendPanelHost(nullptr);
    setColorCatalogFunction({});
    setPrinterAccess(nullptr);
    setApplicationSupportAlertPresenter(nullptr);
    setNamedArrowShapes(nullptr);
    setFontMapSyncHost(nullptr);
    setFontMapWindowHost(nullptr);
    setFontMapAlertPresenter(nullptr);
    setDocumentSettingsDefaults(nullptr);
    documentHost.setWindowPlacement(nullptr);
    documentHost.setStylePanelSync(nullptr);
    delegate.setClipboardHost(nullptr);
    delegate.setWindowsHost(nullptr);
    delegate.setPaletteStatesHost(nullptr);
    CLVPaletteMonitor::install(nullptr);
    setSharedGraphicInspector(nullptr);
}

WindowProgramServices WindowProgram::Parts::makeServices()
{
    WindowProgramServices made;

    DocumentServices &document = made.documents;
    document = commonDocumentServices();
    document.application = &documentHost;
    document.groupEditOfDocument = &documentOwnGroupEdit;
    document.positionTexts = &graphicPositionTexts;
    document.loads = &documentLoadHost;
    document.openDocuments = [this] {
        std::vector<const CLVDocument *> open;
        for (const std::shared_ptr<CLVDocument> &drawing : documents.documents())
            open.push_back(drawing.get());
        return open;
    };
    document.printers = &printerAccess;
    document.printRunner = &printRunner;
    document.groupDrawing = windowGroupDrawingFunctions();
    document.textStyleLoaders = textStyleLoadersOfTextSystem();
    document.shapeSettings = &shapeSettings;
    document.vectorContentImporter = &pdfImporter;
    // A placed PDF page that the PDF page worker cannot draw is said once, after the paint that
    // found it; failures found while that notice is up are not said again.
    document.pdfPageFailures = [this](const QString &message, const QString &informative) {
        if (pdfPageNoticeShowing)
            return;
        pdfPageNoticeShowing = true;
        QTimer::singleShot(0, &shell, [this, message, informative] {
            shell.showAlert(AlertSeverity::Warning, message, informative);
            pdfPageNoticeShowing = false;
        });
    };

    // The canvases carry the text services to their text editing and the text areas they show.
    made.canvas.text.alerts = &textAttributeAlerts;
    made.canvas.text.palettes = &textPalettes;
    // New text areas flow around graphics and allow links as the stored settings for new text say.
    made.canvas.text.newTextAreaSettings = [this] {
        return NewTextAreaSettings{delegate.fields().flowAround, delegate.fields().allowTextLink};
    };
    made.canvas.text.spellChecker = spellChecker.get();

    made.formats = commonFormatServices();
    made.formats.beep = [] { QApplication::beep(); };
    // Exports record the options they used as the application's, for the next window and launch.
    made.formats.recordExportOptions = [this](const PlistDictionary &options) {
        delegate.recordAppState(PlistValue(options), QString::fromLatin1(kExportParametersKey));
    };

    made.canvas.attributeDrops = &attributeDrops;
    made.canvas.transferProperties = &transferPalettes;
    made.canvas.arrangeTools = &arrangeToolActions;
    made.canvas.pdfPlacement = &pdfPlacement;
    made.canvas.pointerOverDropPalette = &CLVPanel::screenPointOverDragTarget;
    made.canvas.gradientAdjuster = &gradientAdjuster;
    made.canvas.snapFactory = &snapFactory;
    // The canvases prepare no menu state while the program is still launching.
    made.canvas.menuHeldOff = [this] { return delegate.fields().launchHoldOff; };

    // A right click (or a press held still) on a canvas pops its context menu up.
    made.windows.canvasMenuPresenters = [](CLVDocumentView &view, CanvasCommands &commands) {
        return std::make_unique<PopupCanvasMenuPresenter>(view, commands);
    };
    made.windows.toolbarMenus = &toolbarMenuPresenter;
    made.windows.pickPalettes = &pickPaletteRunner;
    // Every drawing window shows the main menu in its own menu bar.
    if (mainMenu)
        made.windows.windowMade = [this](QMainWindow &window) { mainMenu->installInto(window); };
    return made;
}

WindowProgram::WindowProgram(const QStringList &arguments) : parts_(std::make_unique<Parts>(arguments)) {}

WindowProgram::~WindowProgram() = default;

CLVAppDelegate &WindowProgram::delegate()
{
    return parts_->delegate;
}

AppDocumentWindows &WindowProgram::windows()
{
    return parts_->windows;
}

RepeatCommand *WindowProgram::repeatCommand()
{
    return parts_->menus ? &parts_->menus->repeat() : nullptr;
}

const WindowProgramServices &WindowProgram::services() const
{
    return parts_->services;
}

void WindowProgram::finishLaunching()
{
    parts_->lifecycle.applicationDidFinishLaunching();
    if (parts_->menus)
        parts_->menus->launch();
    // The built-in pattern lists are put in the colour-list folder once the window is up, where
    // the user's pattern lists and the export's list menus find them.
    QTimer::singleShot(0, &parts_->shell, [] { installDefaultPatternColorList(); });
}

int WindowProgram::run(QApplication &application)
{
    Parts &p = *parts_;
    // The quit steps run once, whichever way the quit comes: closing the last window, the
    // session's end, or the event loop ending some other way (the backstop). Quit from the menu
    // and the session's end ask about unsaved changes first, where the session lets them ask;
    // closing the last window asked already; SIGTERM and SIGINT ask nothing (AppShellHost).
    AppLifecycle &lifecycle = p.lifecycle;
    AppDocumentWindows &windows = p.windows;
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &p.shell, [&lifecycle] { lifecycle.vlodocTerminate(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &p.shell, [&lifecycle, &windows](QSessionManager &session) {
        if (!lifecycle.terminating() && session.allowsInteraction()) {
            const bool kept = !windows.reviewUnsavedDrawings();
            session.release();
            if (kept) {
                session.cancel();
                return;
            }
        }
        lifecycle.vlodocTerminate();
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &p.shell, [&lifecycle] { lifecycle.vlodocTerminate(); });
    QObject::connect(&application, &QGuiApplication::fontDatabaseChanged, &p.shell, [&lifecycle] { lifecycle.fontSetChanged(); });
    // The shared font-family menu is let go; the lifecycle makes it again once the fonts settle.
    QObject::connect(&application, &QGuiApplication::fontDatabaseChanged, &p.shell,
                     [] { SharedFontFamilyMenu::shared().fontSetChanged(); });

    // "Did finish launching", once the event loop runs: the launch steps, then the drawings given
    // on the command line, or one untitled drawing.
    QTimer::singleShot(0, &p.shell, [this] { finishLaunching(); });
    return application.exec();
}

std::vector<InstalledHook> windowProgramHooks()
{
    return {
        {"setFontMapAlertPresenter", [] { return installedFontMapAlertPresenter() != nullptr; }},
        {"setFontMapWindowHost", [] { return installedFontMapWindowHost() != nullptr; }},
        {"setFontMapSyncHost", [] { return fontMapSyncHost() != nullptr; }},
        {"setApplicationSupportAlertPresenter", [] { return installedApplicationSupportAlertPresenter() != nullptr; }},
        {"setNamedArrowShapes", [] { return namedArrowShapes() != nullptr; }},
        {"setPrinterAccess", [] { return holds(&printerAccess(), runningWindowProgram.printerAccess); }},
        {"setColorListFolderFunctions", [] { return CLVPatternPanel::hasColorListFolderFunctions(); }},
        {"setReferenceGraphicsFunctions", [] { return CLVGradientFillPanel::hasReferenceGraphicsFunctions(); }},
        {"setAppStellateSidesHost", [] { return appStellateSidesHost() != nullptr; }},
        {"setBlendPanelHost", [] { return blendPanelHost() != nullptr; }},
        {"setToolbarColorListSettingHost", [] { return installedToolbarColorListSettingHost() != nullptr; }},
        {"setColorCatalogFunction", [] { return hasColorCatalogFunction(); }},
        {"setSharedGraphicInspector", [] { return sharedGraphicInspector() == CLVGInspectorPanel::existingPanel() && sharedGraphicInspector(); }},
    };
}

// --- printing at launch --------------------------------------------------------------------------

struct PrintProgram::Parts {
    explicit Parts(const QStringList &arguments);
    ~Parts();

    CLVAppDelegate delegate;
    // What the drawings it prints are handed: the shared services and the printing ones.
    DocumentServices documentServices;
    QtOneShotScheduler lifecycleTimers;
    AppLifecycle lifecycle{delegate, UserDefaults::standard(), lifecycleTimers};
    // Quits once the last drawing has printed.
    AppShellHost shell{delegate, lifecycle};
    // The machine's printers and Qt Print Support, with no window to parent a dialog.
    PrinterAccessQt printerAccess;
    PrintOperationRunnerQt printRunner;
    AppDrawingPrinter launchPrinter{documentServices};
};

PrintProgram::Parts::Parts(const QStringList &arguments)
{
    runningPrintProgram = {.printerAccess = &printerAccess};
    documentServices = commonDocumentServices();
    documentServices.printers = &printerAccess;
    documentServices.printRunner = &printRunner;
    setPrinterAccess(&printerAccess);
    lifecycle.setLaunchHost(&shell);
    lifecycle.setDocumentPrintHost(&launchPrinter);
    lifecycle.setPrintOnLaunch(printOnLaunchFilesFromArguments(arguments));
    shell.watchTerminationSignals();
}

PrintProgram::Parts::~Parts()
{
    runningPrintProgram = {};
    setColorCatalogFunction({});
    setPrinterAccess(nullptr);
}

PrintProgram::PrintProgram(const QStringList &arguments) : parts_(std::make_unique<Parts>(arguments)) {}

PrintProgram::~PrintProgram() = default;

const DocumentServices &PrintProgram::documentServices() const
{
    return parts_->documentServices;
}

int PrintProgram::run(QApplication &application)
{
    AppLifecycle &lifecycle = parts_->lifecycle;
    QTimer::singleShot(0, &parts_->shell, [&lifecycle] { lifecycle.applicationDidFinishLaunching(); });
    int status = application.exec();
    // A drawing that could not be printed is a failure of the program's run.
    if (status == 0 && lifecycle.launchPrintFailed())
        status = 1;
    return status;
}

std::vector<InstalledHook> printProgramHooks()
{
    return {
        {"setPrinterAccess", [] { return holds(&printerAccess(), runningPrintProgram.printerAccess); }},
        {"setColorCatalogFunction", [] { return hasColorCatalogFunction(); }},
    };
}

} // namespace velloran
