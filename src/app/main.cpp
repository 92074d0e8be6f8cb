// Entry point of the Velloran drawing application.
#include "AppCanvasServices.h"
#include "AppDocumentWindows.h"
#include "AppDrawingPrinter.h"
#include "AppMainMenu.h"
#include "AppMenuActions.h"
#include "AppMenus.h"
#include "AppResponders.h"
#include "AppShellHost.h"
#include "AppWindowShell.h"
#include "UnsavedChangesAlert.h"
#include "X11DisplayCheck.h"
#include "application/AppDocumentApplicationHost.h"
#include "application/AppDocumentSettingsDefaults.h"
#include "application/AppWindowPlacement.h"
#include "application/AppLifecycle.h"
#include "application/ApplicationStatics.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/OneShotScheduler.h"
#include "converter/CommandLineDriver.h"
#include "model/document/DocumentThumbnail.h"
#include "platform/UserDefaults.h"
#include "canvas/CLVDocumentController.h"
#include "model/page/CLVPrintOperation.h"
#include "ui/LaunchOptions.h"
#include "ui/about/AboutUndoWindows.h"
#include "ui/help/CLVHelpBrowser.h"
#include "ui/palettes/controlsets/ControlSetLayouts.h"
#include "ui/palettes/layout/PaletteLayoutCommands.h"
#include "ui/toolbar/AppDelegateToolbarTarget.h"
#include "model/document/CLVPanelStates.h"
#include "ui/palettes/ToolPaletteRoster.h"
#include "ui/palettes/layout/PaletteOrdering.h"
#include "ui/palettes/layout/PaletteStatesCapture.h"
#include "ui/palettes/layout/PaletteOrdering.h"
#include "ui/panels/CLVPanel.h"
#include "ui/printing/PrintOperationRunnerQt.h"
#include "ui/responder/ActionResponder.h"
#include "ui/responder/ResponderChain.h"
#include "ui/windows/AppWindowUtilities.h"
#include "ui/TextAttributeAlertsQt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

using namespace velloran;

namespace {

void setApplicationNames()
{
    QApplication::setApplicationName(QStringLiteral("Velloran"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORAN_VERSION));
    QApplication::setOrganizationName(QStringLiteral("velloran"));
}

} // namespace

int main(int argc, char **argv)
{
    // The converter first: its arguments are read from their raw bytes before any application
    // object exists, so that Qt neither consumes nor acts on them (its -v is verbose, not the
    // version). The application object it needs for window-less documents is made on the
    // offscreen platform, whatever the environment names, and is given only the program's name;
    // its event loop never runs.
    std::unique_ptr<QApplication> converterApplication;
    static int converterArgc = 1;
    static char *converterArgv[] = {argv[0], nullptr};
    const std::optional<int> converted = processCommandLine(argc, argv, [&converterApplication] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        converterApplication = std::make_unique<QApplication>(converterArgc, converterArgv);
        setApplicationNames();
    });
    if (converted)
        return *converted;

    // Options that need no window are answered before any application object exists, so that
    // they work on a machine without a display.
    switch (launchActionForArguments(argc, argv)) {
    case LaunchAction::PrintVersion:
        std::printf("Velloran %s\n", VELLORAN_VERSION);
        return 0;
    case LaunchAction::PrintHelp:
        std::fputs(launchUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case LaunchAction::MakeThumbnail: {
        if (argc != 5) {
            std::fputs("usage: velloran --thumbnail SIZE IN OUT\n", stderr);
            return int(ThumbnailStatus::Failed);
        }
        // Drawing needs a GUI application object but never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        // Every graphic class the drawing may name, text areas included.
        initApplicationStatics();
        const ThumbnailOutcome outcome = writeDocumentThumbnail(QString::fromLocal8Bit(argv[2]),
                                                                QString::fromLocal8Bit(argv[3]),
                                                                QString::fromLocal8Bit(argv[4]));
        if (outcome.status == ThumbnailStatus::Failed)
            std::fprintf(stderr, "velloran: %s\n", outcome.message.toLocal8Bit().constData());
        return int(outcome.status);
    }
    case LaunchAction::RunWindow:
        break;
    }
    if (!windowSystemNamed(argc, argv, processEnvironmentValue)) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }
    if (const std::optional<QString> display = x11DisplayToReach(argc, argv, processEnvironmentValue);
        display && !x11DisplayAnswers(*display)) {
        std::fprintf(stderr, "%s\n", unreachableDisplayMessage(*display).toLocal8Bit().constData());
        return 1;
    }

    QApplication app(argc, argv);
    setApplicationNames();

    // "Will finish launching": the delegate, whose making runs the process-wide set-up (the
    // registry of graphic classes included), the launch and termination sequences, and the
    // document controller with its windows. The windows go before the documents they show.
    CLVAppDelegate delegate;
    // A palette that changed its fine scale has the palette states recorded (0.3 s later, once).
    CLVPanel::setPanelStatesRecorder([&delegate] { delegate.recordPanelStates(); });
    // What is recorded of the palettes' windows comes from the live palettes.
    delegate.setPanelStatesGrabber([&delegate](CLVPanelStates &states) {
        grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), delegate.fields());
    });
    // Compact palettes arrange their rows as the user left them, from the delegate's stored layouts.
    setStoredControlSetArrangementSource([&delegate] {
        const AppDelegateFields &fields = delegate.fields();
        return StoredControlSetArrangement{fields.controlSetDicts.value_or(PlistArray{}),
                                           fields.panelSlotDicts.value_or(PlistArray{})};
    });
    // The undo panel and the about window the delegate reaches; help buttons open the help window.
    AboutUndoWindows aboutUndo([&delegate] { return delegate.fields().nLaunches; });
    delegate.setWindowsHost(&aboutUndo);
    installHelpBrowserAsHelpHandler();
    // Leaving the program and coming back restacks the palettes in the order they had.
    installPaletteRestackOnActivation();
    // The text commands' beeps and font warnings reach the user (installed while it lives).
    TextAttributeAlertsQt textAttributeAlerts;
    QtOneShotScheduler lifecycleTimers;
    AppLifecycle lifecycle(delegate, UserDefaults::standard(), lifecycleTimers);
    // New drawings copy the delegate's settings; closed ones go to the delayed release.
    AppDocumentApplicationHost documentHost(delegate, lifecycle);
    setDocumentApplicationHost(&documentHost);
    // The drawing windows' settings sheets read and set the delegate's defaults through this.
    AppDocumentSettingsDefaults settingsDefaults(delegate);
    setDocumentSettingsDefaults(&settingsDefaults);
    CLVAppDocController documents;
    documents.setCLVAppDelegate(&delegate);
    // New drawing windows are placed by the screens, the preference and the open windows.
    AppWindowPlacement placement(delegate, UserDefaults::standard(), [&documents] { return documents.documents(); });
    documentHost.setWindowPlacement(&placement);
    // A drawing with unsaved changes asks before its window closes or the program quits.
    UnsavedChangesAlert unsavedChangesAlert;
    // The windows' toolbar choices and the toolbar colour list last from run to run.
    AppWindowShell windowShell(delegate, documents);
    setToolbarColorListSettingHost(&windowShell.toolbarColorListSetting());
    AppDocumentWindows windows(documents, lifecycle);
    windows.setWindowShell(&windowShell);
    windows.setUnsavedChangesPresenter(&unsavedChangesAlert);
    documents.setWindowHost(&windows);
    lifecycle.setDocumentController(&documents);
    lifecycle.setOpenOnLaunch(openOnLaunchFilesFromArguments(QCoreApplication::arguments()));
    // Printing goes through Qt Print Support, with a drawing's window as the print dialog's parent.
    PrintOperationRunnerQt printRunner([](DocumentControllerHost *controller) -> QWidget * {
        auto *drawing = dynamic_cast<CLVDocumentController *>(controller);
        return drawing ? drawing->window() : nullptr;
    });
    setPrintOperationRunner(&printRunner);
    AppDrawingPrinter launchPrinter;
    if (const QStringList printFiles = printOnLaunchFilesFromArguments(QCoreApplication::arguments()); !printFiles.isEmpty()) {
        lifecycle.setDocumentPrintHost(&launchPrinter);
        lifecycle.setPrintOnLaunch(printFiles);
    }
    AppShellHost shell(delegate, lifecycle);
    shell.setDocuments(&documents, &windows);
    lifecycle.setLaunchHost(&shell);
    shell.watchTerminationSignals();

    // The main menu, read once and shown by every drawing window's own menu bar. Its commands go
    // to the front drawing's window controller, then its document, then the application
    // responder, last in the chain. Without its resource the program runs without menus.
    QString mainMenuError;
    const std::unique_ptr<AppMainMenu> mainMenu = AppMainMenu::fromBundle(&mainMenuError);
    if (!mainMenu)
        std::fprintf(stderr, "velloran: no main menu: %s\n", mainMenuError.toLocal8Bit().constData());
    ActionTable appResponder;
    AppResponderChain responders([&windows] { return windows.frontController(); }, appResponder);
    responders.install(ResponderChain::shared());
    // Saving at the unsaved-changes question is File > Save of that drawing.
    windows.setDocumentSaver([&responders](CLVDocument &document, QWidget *window) {
        return responders.documentResponder().saveDocument(document, window);
    });
    // Toolbar items aimed at the application go up the same chain.
    AppDelegateToolbarTarget appToolbarTarget;
    installSharedToolbarPalette(QString::fromLatin1(kAppDelegateTargetName), &appToolbarTarget);
    AppWindowUtilities windowUtilities(delegate);
    PaletteLayoutCommands paletteLayouts(delegate);
    if (mainMenu) {
        mainMenu->setDrawingWindows([&windows] { return windows.windowsFrontToBack(); });
        windows.setWindowMadeHandler([&mainMenu](QMainWindow &window) { mainMenu->installInto(window); });
        shell.setMainMenu(mainMenu->menuBar());
        setToolPaletteMainMenu(mainMenu->menuBar());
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
    menuHosts.showAlert = [&shell](const QString &message, const QString &informative) {
        shell.showAlert(message, informative);
    };
    menuHosts.reviewUnsavedDrawings = [&windows] { return windows.reviewUnsavedDrawings(); };
    registerAppMenuActions(appResponder, menuHosts);
    // Validation, preparation, the submenus' delegates, the key-equivalent filter, the user's
    // menu keys and the palette, drawer and mode commands.
    std::optional<AppMenus> menus;
    if (mainMenu)
        menus.emplace(mainMenu->menu(), appResponder, AppMenus::Hosts{delegate, documents, lifecycleTimers, &windowUtilities, &settingsDefaults});
    // The canvas commands' heads-up message, Repeat, centred-text choice and quick keys.
    const auto canvasServices = installCanvasServices(windows, delegate, windowUtilities, menus ? &menus->repeat() : nullptr, mainMenu ? &mainMenu->menu() : nullptr);
    // The quit steps run once, whichever way the quit comes: closing the last window, the
    // session's end, or the event loop ending some other way (the backstop). Quit from the menu
    // and the session's end ask about unsaved changes first, where the session lets them ask;
    // closing the last window asked already; SIGTERM and SIGINT ask nothing (AppShellHost).
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &shell, [&lifecycle] { lifecycle.vlodocTerminate(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &shell, [&lifecycle, &windows](QSessionManager &session) {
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
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &shell, [&lifecycle] { lifecycle.vlodocTerminate(); });
    QObject::connect(&app, &QGuiApplication::fontDatabaseChanged, &shell, [&lifecycle] { lifecycle.fontSetChanged(); });

    // "Did finish launching", once the event loop runs: the launch steps, then the drawings given
    // on the command line, or one untitled drawing.
    QTimer::singleShot(0, &shell, [&lifecycle, &menus] {
        lifecycle.applicationDidFinishLaunching();
        if (menus)
            menus->launch();
    });
    int status = app.exec();
    // A drawing that could not be printed at launch is a failure of the program's run.
    if (status == 0 && lifecycle.launchPrintFailed())
        status = 1;
    windows.setWindowMadeHandler(nullptr);
    windows.setDocumentSaver(nullptr);
    windows.setCanvasApplicationServices(nullptr);
    menus.reset();
    installSharedToolbarPalette(QString::fromLatin1(kAppDelegateTargetName), nullptr);
    ResponderChain::shared().setProvider(nullptr);
    setPrintOperationRunner(nullptr);
    documentHost.setWindowPlacement(nullptr);
    setDocumentSettingsDefaults(nullptr);
    setDocumentApplicationHost(nullptr);
    setStoredControlSetArrangementSource(nullptr);
    CLVPanel::setPanelStatesRecorder(nullptr);
    removeHelpBrowserHandler();
    delegate.setWindowsHost(nullptr);
    delegate.setPanelStatesGrabber(nullptr);
    setToolPaletteMainMenu(nullptr);
    setToolbarColorListSettingHost(nullptr);
    return status;
}
