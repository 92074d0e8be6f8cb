// The window program's pieces put together as main() puts them, on the offscreen platform: the
// delegate on defaults of the test's own domain, the document hosts, the drawing windows with the application's
// window shell and the main menu, the responder chain, the application responder's commands, the
// toolbar's application target, the menus and the print runner. A drawing opened here is a real
// window, reached through its menu bar and toolbar as the user reaches them.
#pragma once

#include "AppDocumentWindows.h"
#include "AppMainMenu.h"
#include "AppMenuActions.h"
#include "AppMenus.h"
#include "AppResponders.h"
#include "AppWindowShell.h"

#include "application/AppDocumentApplicationHost.h"
#include "application/AppDocumentSettingsDefaults.h"
#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVPrintOperation.h"
#include "platform/UserDefaults.h"
#include "text/attributes/NewTextStyle.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeOneShotScheduler.h"
#include "support/TestData.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/palettelist/PaletteLayoutCommands.h"
#include "ui/printing/PrintOperationRunnerQt.h"
#include "ui/responder/ResponderChain.h"
#include "ui/toolbar/AppDelegateToolbarTarget.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/windows/AppWindowUtilities.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>

namespace velloran::test {

class ProgramWindowRig {
public:
    // The domain names the defaults file; removeStored starts from none (a first run).
    explicit ProgramWindowRig(const QString &domain, bool removeStored = true)
        : domain_(domain)
    {
        if (removeStored)
            QFile::remove(UserDefaults(domain).filePath());
        defaults = std::make_unique<UserDefaults>(domain);
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
        lifecycle = std::make_unique<AppLifecycle>(*delegate, *defaults, scheduler);
        // New drawings copy the delegate's settings; their sheets read its defaults.
        applicationTextStyle = std::make_unique<ApplicationTextStyle>(*defaults);
        canvasServices.text.applicationTextStyle = applicationTextStyle.get();
        windowServices.palettes.applicationTextStyle = applicationTextStyle.get();
        documentHost = std::make_unique<AppDocumentApplicationHost>(*delegate, *lifecycle, *applicationTextStyle);
        services.application = documentHost.get();
        settingsDefaults = std::make_unique<AppDocumentSettingsDefaults>(*delegate);
        services.settingsDefaults = settingsDefaults.get();
        documents.setCLVAppDelegate(delegate.get());
        shell = std::make_unique<AppWindowShell>(*delegate, documents);
        windowServices.toolbarColorList = &shell->toolbarColorListSetting();
        // Toolbar items aimed at the application go up the rig's responder chain.
        windowServices.toolbarTargets = [this](const QString &name) -> SharedToolbarPalette * {
            return name == QLatin1String(kAppDelegateTargetName) ? &appToolbarTarget : nullptr;
        };
        windows = std::make_unique<AppDocumentWindows>(documents, *lifecycle, &canvasServices, &windowServices);
        windows->setWindowShell(shell.get());
        documents.setWindowHost(windows.get());
        QString error;
        mainMenu = AppMainMenu::fromBundle(&error);
        if (mainMenu)
            windowServices.windowMade = [this](QMainWindow &window) { mainMenu->installInto(window); };
        windowServices.mainMenu = [this]() -> MainMenuItems * { return mainMenu ? &mainMenu->menu() : nullptr; };
        // The shared palettes mark their items in this program's menu.
        test::SharedPaletteFakes::shared().mainMenu = mainMenu ? &mainMenu->menu() : nullptr;
        responders = std::make_unique<AppResponderChain>([this] { return windows->frontController(); }, appResponder);
        responders->install(ResponderChain::shared());
        services.printRunner = &printRunner;
        windowUtilities = std::make_unique<AppWindowUtilities>(*delegate);
        paletteLayouts = std::make_unique<PaletteLayoutCommands>(*delegate);
        AppMenuActionHosts hosts;
        hosts.delegate = delegate.get();
        hosts.documents = &documents;
        hosts.lifecycle = lifecycle.get();
        hosts.windowUtilities = windowUtilities.get();
        hosts.paletteLayouts = paletteLayouts.get();
        hosts.mainMenuBar = mainMenu ? mainMenu->menuBar() : nullptr;
        registerAppMenuActions(appResponder, hosts);
        if (mainMenu)
            menus.emplace(mainMenu->menu(), appResponder, AppMenus::Hosts{*delegate, documents, scheduler, windowUtilities.get(), settingsDefaults.get(), defaults.get()});
    }

    ~ProgramWindowRig()
    {
        releaseHeldModifiers();
        for (const std::shared_ptr<CLVDocument> &document : documents.documents())
            document->markDocumentSaved();
        CLVDocument::finishPendingReleases();
        menus.reset();
        test::SharedPaletteFakes::shared().mainMenu = nullptr;
        ResponderChain::shared().setProvider(nullptr);
    }
    ProgramWindowRig(const ProgramWindowRig &) = delete;
    ProgramWindowRig &operator=(const ProgramWindowRig &) = delete;

    // The launch steps of "did finish launching": the stored settings come back.
    void finishLaunching()
    {
        lifecycle->applicationDidFinishLaunching();
        if (menus)
            menus->launch();
    }

    // A new untitled drawing in its window, in front and active, as the user's window is: the
    // application's commands act on the main drawing window.
    std::shared_ptr<CLVDocument> openDrawing()
    {
        std::shared_ptr<CLVDocument> drawing = documents.openUntitledDocumentAndDisplay(true, nullptr);
        if (QMainWindow *window = frontWindow()) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return drawing;
    }
    // A writable copy of a test data drawing at the path, opened in its window in front and
    // active; none when it cannot be copied or read.
    std::shared_ptr<CLVDocument> openCopyOfTestDrawing(const QString &dataName, const QString &path)
    {
        if (!QFile::copy(testDataPath(dataName), path))
            return nullptr;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        std::shared_ptr<CLVDocument> drawing = documents.openDocumentWithContentsOfURL(path, true, nullptr);
        if (QMainWindow *window = frontWindow()) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return drawing;
    }
    [[nodiscard]] QMainWindow *frontWindow() const
    {
        CLVDocumentController *front = windows->frontController();
        return front ? front->window() : nullptr;
    }

    // The main menu's item of the tag, validated as the menu validates it before it opens.
    [[nodiscard]] QAction *menuItem(int tag) const
    {
        QAction *item = mainMenu ? mainMenu->menu().itemWithTag(tag) : nullptr;
        if (item)
            mainMenu->menu().validateItem(item);
        return item;
    }

    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
    std::unique_ptr<AppLifecycle> lifecycle;
    // The style for new text, in the rig's defaults.
    std::unique_ptr<ApplicationTextStyle> applicationTextStyle;
    std::unique_ptr<AppDocumentApplicationHost> documentHost;
    std::unique_ptr<AppDocumentSettingsDefaults> settingsDefaults;
    // What the rig's documents are handed.
    test::FakeDocumentServices services;
    CLVAppDocController documents{services};
    std::unique_ptr<AppWindowShell> shell;
    // What the windows opened from now on, and their canvases, are handed; none until a test
    // fills them.
    CanvasServices canvasServices;
    WindowServices windowServices;
    std::unique_ptr<AppDocumentWindows> windows;
    std::unique_ptr<AppMainMenu> mainMenu;
    ActionTable appResponder;
    std::unique_ptr<AppResponderChain> responders;
    AppDelegateToolbarTarget appToolbarTarget{{
        [](const QString &action, QObject *sender) { return ResponderChain::shared().sendAction(action, sender); },
        [](const QString &action) { return ResponderChain::shared().targetForAction(action) != nullptr; },
    }};
    PrintOperationRunnerQt printRunner{[](DocumentControllerHost *controller) -> QWidget * {
        auto *drawing = dynamic_cast<CLVDocumentController *>(controller);
        return drawing ? drawing->window() : nullptr;
    }};
    std::unique_ptr<AppWindowUtilities> windowUtilities;
    std::unique_ptr<PaletteLayoutCommands> paletteLayouts;
    std::optional<AppMenus> menus;

private:
    // A key a test clicks with modifiers leaves them as the application's keyboard state, which
    // the next program in the process would read as keys held down (Shift at launch keeps
    // drawings from opening): a release with none puts the state back.
    void releaseHeldModifiers()
    {
        if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        if (QMainWindow *window = frontWindow())
            QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
    }

    QString domain_;
};

} // namespace velloran::test
