#include "ProgramServices.h"
#include "WindowProgramParts.h"

#include "AppCanvasServices.h"
#include "AppClipboard.h"
#include "AppDocumentLoadHost.h"
#include "AppDocumentWindows.h"
#include "AppDrawingPrinter.h"
#include "AppErrorAlerts.h"
#include "AppMainMenu.h"
#include "AppMenuActions.h"
#include "AppMenus.h"
#include "AppPaletteSyncs.h"
#include "AppPreferenceSheets.h"
#include "application/CLVUserInterfaceTheme.h"
#include "application/SystemAccentColor.h"
#include "AppRecentDocumentsMenu.h"
#include "AppResponders.h"
#include "AppShellHost.h"
#include "AppTxtBubblesDefaults.h"
#include "AppUserInterfaceTheme.h"
#include "AppWindowShell.h"
#include "UnsavedChangesAlert.h"
#include "WindowProgramAdapters.h"
#include "api/ApiDashSpec.h"
#include "api/ApiHatchSpec.h"
#include "api/AutomationServer.h"
#include "application/AppDocumentApplicationHost.h"
#include "application/AppDocumentSettingsDefaults.h"
#include "application/AppLifecycle.h"
#include "application/AppSettingNames.h"
#include "application/AppWindowPlacement.h"
#include "application/ApplicationSettingsObjects.h"
#include "application/ApplicationStateKeys.h"
#include "application/ApplicationStatics.h"
#include "application/AppCurrentUserInterfaceTheme.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/LibraryFiles.h"
#include "application/OneShotScheduler.h"
#include "application/RecentDocuments.h"
#include "application/SvgPixelSizeNames.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CanvasViewModelHosts.h"
#include "canvas/clipboard/CanvasAttributeDrops.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/commands/BlendGroupMaker.h"
#include "converter/DxfDataFromDocDict.h"
#include "formats/bitmap/CLVDocBitmapImageOperation.h"
#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportRun.h"
#include "formats/pdf/CLVDocPDFOperation.h"
#include "formats/pdf/PdfPageImporter.h"
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "formats/svg/in/CLVDocSVGOperation.h"
#include "formats/svg/in/SvgImport.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/archive/CLVFontMap.h"
#include "model/colorlists/CLVColorList.h"
#include "model/document/CLVPanelStates.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/document/DocumentThumbnail.h"
#include "model/hosts/TextStyleLoading.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/kinds/ModelKinds.h"
#include "model/page/CLVPrintInfo.h"
#include "model/document/CLVPrintOperation.h"
#include "model/roles/PathRole.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/DesktopRecentFiles.h"
#include "platform/UserDefaults.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/attributes/NewTextStyle.h"
#include "text/editing/TextSpellChecker.h"
#include "text/spelling/HunspellSpellChecker.h"
#include "ui/PrinterAccessQt.h"
#include "ui/TextAttributeAlertsQt.h"
#include "ui/about/AboutUndoWindows.h"
#include "ui/context/ActionResponder.h"
#include "ui/fontmap/FontMapProgramHosts.h"
#include "ui/frame/AlertWindows.h"
#include "ui/help/CLVHelpBrowser.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/menus/palettelist/PaletteLayoutCommands.h"
#include "ui/menus/palettelist/PaletteRegistrations.h"
#include "ui/menus/palettelist/PaletteStatesHost.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/palettes/ArrangeToolMenuNames.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/arrows/NamedArrows.h"
#include "ui/palettes/blend/CLVBlendPanel.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"
#include "ui/palettes/hatch/NamedHatches.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/transfer/CLVTransferPalette.h"
#include "ui/palettes/transform/CLVTransMorphPanel.h"
#include "ui/panels/CLVPaletteMonitor.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/TextPalettes.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/printing/PrintOperationRunnerQt.h"
#include "ui/responder/ResponderChain.h"
#include "ui/text/CLVSpellingPanel.h"
#include "ui/toolbar/AppDelegateToolbarTarget.h"
#include "ui/toolbar/ToolbarHoldClock.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/toolbar/picks/ToolbarGradients.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasAttributeDropsQt.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/window/PaletteStacking.h"
#include "ui/window/TransferPalettes.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

#include <optional>

namespace velloran {

namespace {

} // namespace

// --- the window program --------------------------------------------------------------------------

WindowProgram::Parts::Parts(const QStringList &arguments, const ServicesEdit &edit, CLVAPIKeychain apiKeychain)
    : delegate(AppDelegateServices{std::move(apiKeychain), &errorAlerts})
{
    services = makeServices();
    if (edit)
        edit(services);
    // The transfer palette follows the open library palettes as well as the drawing windows; the
    // shared palette outlives them.
    installs.make([this] { CLVTransferPalette::setTransferLibraryTargets(&transferLibraries); },
                  [] { CLVTransferPalette::setTransferLibraryTargets(nullptr); });
    // Before anything makes a palette: the shared palettes are made with the program's services.
    // Palettes made once the program has gone get the services it replaced.
    installs.make([this] { registerExistingPalettes(services.windows.palettes); },
                  [this] { registerSharedPaletteServices(replacedPaletteServices.value_or(CLVPanelServices{})); });
    // Graphics, layers and drawings tell the inspector of their changes while it shows. It is a
    // shared palette, made once the palettes' services are registered, so that it follows the
    // main window.
    services.documents.graphicInspector = &CLVGInspectorPanel::sharedPanelController();
    // A pinch or a twist on a selection scales or turns it through the morph palette (made now
    // that the palettes' services are registered), unless an edit of the services gave another.
    if (!services.canvas.selectionTransforms)
        services.canvas.selectionTransforms = &CLVTransMorphPanel::sharedPanelController();
    // The process-wide services, one after the other.
    // New drawings start from the user's default print settings, made with the machine's printers.
    CLVPrintInfo::makeUserDefaultPrintInfo(&printerAccess);
    // Alerts and sheets stay above the palettes, which window managers keep above other windows.
    keepModalWindowsAbovePalettes();
    // Palettes stand above every drawing window, whichever drawing is in front.
    keepPalettesAboveDrawingWindows();
    // Leaving the program and coming back restacks the palettes in the order they had.
    installPaletteRestackOnActivation();
    // Text commands on a path's annotation act on the characters selected in its palette.
    installAnnotationPaletteSelection();
    responders.install(ResponderChain::shared());

    // The user's tool sets: their folder, the alerts of a set that does not read or save, and
    // the record of the palettes open; loaded at launch and their palettes reopened, taken down
    // at quit. The tools they hold show the tool palettes' icons.
    installs.make([this] { UserToolPaletteSets::shared().setHooks(userToolSetHooks()); }, [] {
        // The palettes open now stay recorded as open at quit; then the sets reach this program
        // no more.
        UserToolPaletteSets::shared().userToolsSignalTerminate();
        UserToolPaletteSets::shared().setHooks({});
    });
    lifecycle.setUserToolsHost(&UserToolPaletteSets::shared());
    setUserToolIconLookup(&userToolPaletteIcon);
    // The services handed to the objects that use them.
    delegate.setPaletteStatesHost(&paletteStates);
    // A new desktop accent or palette redraws every window in the theme's new look.
    shell.setThemeRefresh([this] { windowUtilities.refreshAllWindows(); });
    // So does a theme chosen in the settings window's theme sheet.
    preferenceSheets.setThemeRefresh([this] { windowUtilities.refreshAllWindows(); });
    CLVPaletteMonitor::install(&paletteMonitor);
    delegate.setWindowsHost(&aboutUndo);
    delegate.setClipboardHost(&clipboard);
    documentHost.setWindowPlacement(&placement);
    documentHost.setStylePanelSync(&syncStylePaletteWhenShown);
    documentHost.setGridPanelSync(&syncGridPaletteWhenShown);
    documentHost.setFreeTransformPanelSync(&syncFreeTransformPaletteWhenShown);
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
    // Every library document opened or made shows in a palette of its own, made with the
    // palettes' services; while one is active, File > Save and its neighbours act on its library.
    documents.setLibraryPaletteFactory(libraryDocuments.paletteFactory([this] { return services.windows.palettes; }));
    // A graphic's button in a palette's Button presentation arms the canvases' placing tools.
    libraryDocuments.setLibraryPlacement(&libraryPlacement);
    // Each palette shows the main menu in a bar of its own: its menus and keys (Ctrl+S, Ctrl+W)
    // act in it, also with no drawing window open.
    libraryDocuments.setMenuBarMaker([this](QWidget &window) -> QMenuBar * {
        return mainMenu ? mainMenu->installBarInto(window) : nullptr;
    });
    responders.setLibraryResponder(&libraryDocuments, [this] { return libraryDocuments.hasActiveLibrary(); });
    // A saved palette layout keeps where the open libraries' palettes stand.
    paletteLayouts.setOpenLibraries([this] { return libraryPalettes.openLibsArray(); });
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
    makeMenus();
}

WindowProgram::Parts::~Parts()
{
    // The shared palettes, which stay, no longer reach the parts that go below.
    paletteServicesLife.reset();
    // Closed drawings waiting for their delayed release go while everything they reach lives.
    // (The canvas commands' services, made after the windows with the menus, go first and take
    // themselves off the windows' canvases as they go: installCanvasServices.)
    CLVDocument::finishPendingReleases();
    // Unsaved edits of a tool set go without the question.
    if (userToolsEditor)
        userToolsEditor->userToolsSignalTerminate();
    // The library menus go before the delegate that reaches them.
    delegate.setLibraryMenuHost(nullptr);
    libraryFiles.setMenuLibraries(nullptr);
    // The process-wide installs are taken back by the last part, installs, as it goes.
}

// What the user's tool sets reach of the program: the alerts of a set that does not read or
// save, and the record of the palettes open.
UserToolPaletteSets::Hooks WindowProgram::Parts::userToolSetHooks()
{
    return UserToolPaletteSets::Hooks{
        {},
        [this](const QString &message, const QString &informative) {
            shell.showAlert(AlertSeverity::Warning, message, informative);
        },
        [this] {
            QStringList names;
            const PlistValue stored = delegate.appStateObjectForKey(QString::fromLatin1(kOpenUserToolPalettesKey));
            for (const PlistValue &name : stored.toArray()) {
                if (name.isString())
                    names.append(name.toString());
            }
            return names;
        },
        [this](const QStringList &names) {
            PlistArray stored;
            for (const QString &name : names)
                stored.append(PlistValue::string(name));
            delegate.recordAppState(names.isEmpty() ? PlistValue() : PlistValue(stored),
                                    QString::fromLatin1(kOpenUserToolPalettesKey));
        },
        {},
    };
}

WindowProgramServices WindowProgram::Parts::makeServices()
{
    WindowProgramServices made;
    made.documents = makeDocumentServices();
    made.formats = makeFormatServices();
    made.canvas = makeCanvasServices();
    made.canvas.text = makeCanvasTextServices();
    made.windows = makeWindowServices();
    made.windows.palettes.applicationTextStyle = &applicationTextStyle;
    followTheTheme(made);
    return made;
}

DocumentServices WindowProgram::Parts::makeDocumentServices()
{
    DocumentServices document = commonDocumentServices();
    document.application = &documentHost;
    document.groupEditOfDocument = &documentOwnGroupEdit;
    document.positionTexts = &graphicPositionTexts;
    document.loads = &documentLoadHost;
    // The settings sheets and the details drawer read and change the delegate's defaults.
    document.settingsDefaults = &settingsDefaults;
    document.fontMapSync = &fontMapWindowSync;
    document.fontMapAlerts = &errorAlerts;
    // New speech bubbles start from the held bubble: the stored one, else the factory one.
    document.txtBubbleDefaults = [this] { return std::optional<PlistDictionary>(txtBubblesDefaults.heldTxtBubblesProperties()); };
    document.openDocuments = [this] {
        std::vector<const CLVDocument *> open;
        for (const std::shared_ptr<CLVDocument> &drawing : documents.documents())
            open.push_back(drawing.get());
        return open;
    };
    // Foreign drawings read their DXF text in the delegate's import encoding and their fonts
    // through its font map set, which locks itself for the reads' threads; DXF arrow blocks take
    // the user's named arrow shapes of the same name, read from their file.
    document.foreignReads = [this] {
        return ForeignReadSettings{std::uint32_t(delegate.fields().dxfImportStringEncoding), delegate.fontMapSet(),
                                   &namedArrowShapesOfFile};
    };
    document.printers = &printerAccess;
    document.printRunner = &printRunner;
    document.groupDrawing = windowGroupDrawingFunctions();
    document.textStyleLoaders = textStyleLoadersOfTextSystem();
    document.shapeSettings = &shapeSettings;
    document.stellateSides = &stellateSides;
    document.vectorContentImporter = &pdfImporter;
    document.blendPalette = &blendPaletteHost;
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

    return document;
}

TextServices WindowProgram::Parts::makeCanvasTextServices()
{
    TextServices text;
    // The canvases carry the text services to their text editing and the text areas they show.
    text.alerts = &textAttributeAlerts;
    text.palettes = &textPalettes;
    // New text areas flow around graphics and allow links as the stored settings for new text say.
    text.newTextAreaSettings = [this] {
        return NewTextAreaSettings{delegate.fields().flowAround, delegate.fields().allowTextLink};
    };
    text.spellChecker = spellChecker.get();
    text.checkSpellingAsYouType = [this] { return delegate.fields().checkSpellingAsYouType; };
    text.correctSpellingAutomatically = [this] { return delegate.fields().correctSpellingAutomatically; };
    text.textSubstitutions = [this] {
        const AppDelegateFields &fields = delegate.fields();
        return TextSubstitutionSwitches{fields.smartQuotes, fields.smartDashes, fields.textReplacement};
    };
    text.applicationTextStyle = &applicationTextStyle;
    text.insertionPointColor = [this] {
        return graphicsColorFromColor(delegate.cursorSettings().returnTextCursorColor(systemAccentColor()));
    };
    // A field editor whose text overflows its area tints toward the accent's matched tint.
    text.overflowTintColor = [] { return graphicsColorFromColor(accentMatchedTintColor()); };

    return text;
}

void WindowProgram::Parts::followTheTheme(WindowProgramServices &made)
{
    // Every drawing, canvas, window and palette draws with the delegate's current theme, through
    // the one object that follows each change of theme; handles take its shape and outline.
    const UserInterfaceTheme currentTheme(&delegate.currentUserInterfaceTheme());
    made.documents.theme = currentTheme;
    made.documents.interfaceStatics = &delegate.userInterfaceStatics();
    made.canvas.theme = currentTheme;
    made.windows.theme = currentTheme;
    made.windows.palettes.theme = currentTheme;
    // The shared palettes keep these services after the program has gone: the metrics ask the
    // lasting object, never the delegate.
    made.windows.palettes.toolButtonMetrics = [current = &delegate.currentUserInterfaceTheme()] {
        return toolButtonMetricsOfTheme(current->theme());
    };

}

FormatServices WindowProgram::Parts::makeFormatServices()
{
    FormatServices formats = commonFormatServices();
    // DXF exports name their text fonts through the font maps DXF files are read with.
    formats.dxfFonts = [this] { return DXFFontServices{delegate.fontMapSet(), std::nullopt}; };
    formats.beep = [] { QApplication::beep(); };
    // Exports record the options they used as the application's, for the next window and launch.
    formats.applicationExportOptions = &delegate.clvExport();
    formats.recordExportOptions = [this](const PlistDictionary &options) {
        delegate.recordAppState(PlistValue(options), QString::fromLatin1(kExportParametersKey));
    };

    return formats;
}

CanvasServices WindowProgram::Parts::makeCanvasServices()
{
    CanvasServices canvas;
    canvas.attributeDrops = &attributeDrops;
    canvas.transferProperties = &transferPalettes;
    canvas.arrangeTools = &arrangeToolActions;
    canvas.pdfPlacement = &pdfPlacement;
    // Graphics dragged off a canvas go to the palettes that take them and to the library palettes.
    canvas.pointerOverDropPalette = [this](QPoint globalPosition) {
        return CLVPanel::screenPointOverDragTarget(globalPosition) ||
               screenPointOverLibraryPresentation(libraryPalettes, globalPosition);
    };
    canvas.gradientAdjuster = &gradientAdjuster;
    canvas.blendGroups = &blendGroupMaker;
    canvas.lastConversion = &lastConversion;
    canvas.libraryPlacement = &libraryPlacement;
    canvas.snapFactory = &snapFactory;
    canvas.cursorSettings = &delegate.cursorSettings();
    // The canvases prepare no menu state while the program is still launching.
    canvas.menuHeldOff = [this] { return delegate.fields().launchHoldOff; };

    return canvas;
}

WindowServices WindowProgram::Parts::makeWindowServices()
{
    WindowServices windows;
    // A right click (or a press held still) on a canvas pops its context menu up.
    windows.canvasMenuPresenters = [](CanvasCommands &commands) {
        return std::make_unique<PopupCanvasMenuPresenter>(commands.view(), commands);
    };
    windows.toolbarMenus = &toolbarMenuPresenter;
    // The tool palettes act on the main drawing window.
    windows.palettes.mainWindows = &MainWindowTracker::shared();
    // The palettes of the user's own tool sets take part in the tool choice.
    windows.palettes.userToolPalettes = &UserToolPaletteSets::shared();
    // So do the open library palettes; the palettes' library drag icons drag when one of them
    // takes attributes.
    windows.palettes.libraryToolPalettes = &libraryToolPalettes;
    // The dashes and hatch palettes inspect the same pair of a pattern they both show.
    windows.palettes.inspectedDashes = std::make_shared<InspectedDashIndexes>();
    windows.palettes.libraryAcceptsPropertyDrag = [this, life = std::weak_ptr<const bool>(paletteServicesLife)] {
        return !life.expired() && libraryPalettes.acceptsPropertyDrag();
    };
    // The brushes palette's file dialogs start where the last brushes file was, across launches.
    windows.palettes.lastBrushesFile = [this, life = std::weak_ptr<const bool>(paletteServicesLife)] {
        if (life.expired())
            return RememberedFile{};
        const AppDelegateFields &fields = delegate.fields();
        return RememberedFile{fields.openMenuKeysDirectory.value_or(QString()), fields.openBrushesFile.value_or(QString())};
    };
    windows.palettes.rememberBrushesFile = [this, life = std::weak_ptr<const bool>(paletteServicesLife)](const QString &path) {
        if (life.expired())
            return;
        const QFileInfo chosen(path);
        delegate.fields().openMenuKeysDirectory = chosen.absolutePath();
        delegate.fields().openBrushesFile = chosen.fileName();
        (void)delegate.recordPersistentOpenDirectories();
    };
    // The colour and font panels' choices go to the front drawing's text through the chain.
    windows.palettes.sendUpTheChain = [](const QString &action, QObject *sender) {
        return ResponderChain::shared().sendAction(action, sender);
    };
    // Help buttons open the help window.
    windows.palettes.helpPages = helpBrowserPages();
    // The font map window edits the delegate's font map set, drawing or none.
    windows.palettes.fontMapWindow = fontMapWindowHost;
    windows.pickPalettes = &pickPaletteRunner;
    windows.toolbarHoldClock = &timerToolbarHoldClock();
    windows.toolbarGradients = []() -> const std::vector<PlistDictionary> & { return shippedToolbarGradients(); };
    // Toolbar items aimed at the application go up the responder chain.
    windows.toolbarTargets = [this](const QString &name) -> SharedToolbarPalette * {
        return name == QLatin1String(kAppDelegateTargetName) ? &appToolbarTarget : nullptr;
    };
    // The paragraph and tabs palettes keep the settings for new text in the delegate's states.
    windows.textFormSettings = &textFormSettings;
    // The duplicate-array sheets' Repeat and settings-file folder are the application's.
    windows.dupArrayApplication = &duplicateArray;
    windows.touchBarApplication = &touchBarApplication;
    // The picks' colour list is the delegate's setting, so that it outlasts the run.
    windows.toolbarColorList = &windowShell.toolbarColorListSetting();
    windows.layerQuestions = [](QWidget *window, const AlertQuestion &question, AlertAnswer answer) {
        askQuestion(window, question, std::move(answer));
    };
    // The palettes that show and hide, and the windows' canvases, mark their items of the main
    // menu. The shared palettes outlive the program: once it has gone, they mark the items of the
    // menu that the services it replaced name, none if it replaced none.
    std::function<MainMenuItems *()> replacedMenu = replacedPaletteServices ? replacedPaletteServices->mainMenu : nullptr;
    windows.palettes.mainMenu = [menu = std::weak_ptr<AppMainMenu>(mainMenu), replacedMenu]() -> MainMenuItems * {
        if (const std::shared_ptr<AppMainMenu> shown = menu.lock())
            return &shown->menu();
        return replacedMenu ? replacedMenu() : nullptr;
    };
    windows.mainMenu = windows.palettes.mainMenu;
    // Every drawing window shows the main menu in its own menu bar.
    if (mainMenu)
        windows.windowMade = [this](QMainWindow &window) { mainMenu->installInto(window); };
    return windows;
}
} // namespace velloran
