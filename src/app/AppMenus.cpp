/*
 * Builds the objects behind the main menu, ties them to one another, to the action table and to
 * the notification center, and later fills them with stored state. The constructor makes and
 * connects; launch() then restores keys, recent lists and toolbar choices, in an order the key
 * sets depend on. The validation asks about the running program through ApplicationHost, which
 * looks up the main window, documents and palettes afresh for each question. The callbacks hold
 * plain pointers to the delegate and to members, so the delegate must outlive this object, and the
 * registered actions must not run once it is gone.
 */
#include "AppMenus.h"

#include "application/AppDelegateFields.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/NumberText.h"
#include "platform/NotificationCenter.h"
#include "ui/about/CLVAbout.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/fillets/RecentFillets.h"
#include "ui/menus/icons/MenuIconPass.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeysPanel.h"
#include "ui/menus/palettelist/StoredWindowPlace.h"
#include "ui/menus/palettes/DocumentWindowMenuAdapter.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/menus/repeat/RepeatMenuActions.h"
#include "ui/menus/shortcuts/MenuShortcutFilter.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuPreparationHosts.h"
#include "ui/menus/validation/MenuWatch.h"
#include "ui/menus/validation/SpellingMenu.h"
#include "ui/menus/validation/SubstitutionsWindow.h"
#include "ui/palettes/quickkeys/CLVQuickKeyController.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/toolbar/files/AppToolbarButtonPairs.h"
#include "ui/toolbar/files/ToolbarFileCommands.h"
#include "ui/toolbar/files/ToolbarFileTarget.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/MainWindowTracker.h"

#include <QApplication>
#include <QWidget>

#include <optional>

namespace velloran {

namespace {

// The tool palette's arrow shows whether a rubber band selects what it encloses.
void showDragSelectInToolPalette(const AppDelegateFields &fields)
{
    CLVToolPanel::sharedCLVToolPanel().showDragSelect(fields.dragSelect != 0);
}

// The main drawing window as the validation reads it, over the window the menu commands use.
class MainDrawingWindowQueries final : public MenuWindowController {
public:
    // Points the queries at the window; false without one.
    bool track(MenuDrawingWindow *window)
    {
        // Called again for each question about the main window. The old document queries are
        // dropped first, so a window without a document never answers from the previous one.
        window_ = window;
        documentQueries_.reset();
        if (window_ && window_->document())
            documentQueries_.emplace(*window_->document());
        return window_ != nullptr;
    }

    [[nodiscard]] MenuCanvas *canvas() const override { return window_ ? window_->canvas() : nullptr; }
    [[nodiscard]] MenuDrawingDocument *document() const override
    {
        // Points into the optional, so the answer holds only until the next track(). It is null
        // for a window without a document, although canvas() and the toolbar questions still work.
        return documentQueries_ ? &*documentQueries_ : nullptr;
    }
    [[nodiscard]] bool hasToolbar() const override { return window_ && window_->hasToolbar(); }
    [[nodiscard]] bool toolbarVisible() const override { return window_ && window_->toolbarVisible(); }
    [[nodiscard]] bool attributesBarVisible() const override { return window_ && window_->attributesBarVisible(); }

private:
    // Not owned; replaced at each track(), so a closed window is not asked again once the next
    // question has come in.
    MenuDrawingWindow *window_ = nullptr;
    // Mutable because the const document() hands out a non-const pointer to it.
    mutable std::optional<CLVDocumentMenuQueries> documentQueries_;
};

// The quick keys window's frame, in the application state under its name: "Origin", the stored
// (bottom-up) origin as the palettes keep theirs, and "Size".
constexpr char kQuickKeysFrameOriginKey[] = "Origin";
constexpr char kQuickKeysFrameSizeKey[] = "Size";
// A stored size beyond this is damage.
constexpr double kQuickKeysFrameLargest = 10000;

// Size and origin are judged separately: a refused size leaves the window's own size, and the
// origin is still applied. Without a stored dictionary the window stays as it is.
void restoreQuickKeysWindowFrame(const CLVAppDelegate &delegate, QWidget &window)
{
    const PlistValue stored = delegate.appStateObjectForKey(QString::fromLatin1(kQuickKeyWindowName));
    if (!stored.isDictionary())
        return;
    const PlistDictionary &frame = stored.toDictionary();
    const Point size = pointFromString(frame.value(QString::fromLatin1(kQuickKeysFrameSizeKey)).toString());
    // Both sides must pass or neither is used: with a minimum of 300 by 200, a stored 400 by 150
    // changes nothing. The minimum itself is accepted, the upper limit is not, and fractions are
    // cut off, so 412.6 becomes 412.
    if (size.x >= window.minimumWidth() && size.y >= window.minimumHeight() && size.x < kQuickKeysFrameLargest
        && size.y < kQuickKeysFrameLargest)
        window.resize(int(size.x), int(size.y));
    // Placed after the resize because the origin is counted from the bottom: the same origin puts
    // the top edge elsewhere when the height differs.
    const QString origin = frame.value(QString::fromLatin1(kQuickKeysFrameOriginKey)).toString();
    if (!origin.isEmpty())
        moveWindowToStoredOrigin(window, pointFromString(origin), pointFromString(origin));
}

void recordQuickKeysWindowFrame(CLVAppDelegate &delegate, const QWidget &window)
{
    // Where the platform does not let the program place palettes, nothing is written, and a frame
    // recorded earlier stays in the state.
    if (!platformPlacesPalettes())
        return;
    PlistDictionary frame;
    frame.insert(QString::fromLatin1(kQuickKeysFrameOriginKey),
                 PlistValue::string(compactPointString(0, storedFrameOrigin(window))));
    // Width and height are written as the x and y of a point, so that restoring can read both
    // entries with pointFromString.
    frame.insert(QString::fromLatin1(kQuickKeysFrameSizeKey),
                 PlistValue::string(compactPointString(0, Point{double(window.width()), double(window.height())})));
    (void)delegate.recordAppState(PlistValue(frame), QString::fromLatin1(kQuickKeyWindowName));
}

} // namespace

// Answers the validation from live state, caching nothing but the window queries it hands out. It
// keeps references to the documents and the key sets; AppMenus declares it after keys_, so it is
// destroyed before them.
class AppMenus::ApplicationHost final : public MenuApplicationHost {
public:
    ApplicationHost(CLVAppDocController &documents, MenuKeySets &keys, std::function<void()> prepareUserToolsMenu)
        : documents_(documents), keys_(keys), prepareUserToolsMenu_(std::move(prepareUserToolsMenu))
    {
    }

    [[nodiscard]] bool drawingDocumentIsOpen() const override
    {
        // Empty entries do not count: a list holding only null documents answers false.
        for (const auto &document : documents_.documents()) {
            if (document)
                return true;
        }
        return false;
    }
    [[nodiscard]] MenuWindowController *mainWindowController() const override
    {
        // The answer is the one member, pointed at the current main window. Callers must ask again
        // rather than keep it, since a later call turns the same object to another window.
        return mainWindow_.track(mainMenuDrawingWindow()) ? &mainWindow_ : nullptr;
    }
    [[nodiscard]] std::vector<QRect> paletteFrames() const override
    {
        std::vector<QRect> frames;
        // frameGeometry includes the title bar and borders, which geometry would leave out.
        for (const QWidget *palette : paletteArray())
            frames.push_back(palette->frameGeometry());
        return frames;
    }
    void setRecordedMenuItemTitle(QAction *item, const QString &title, QAction *parentItem) override
    {
        keys_.setRecordedMenuItemTitle(item, title, parentItem);
    }
    void loadAndApplyFactoryMenuKeys() override { keys_.loadFactory(); }
    // False until setRepeat has been called: the host is made before the Repeat command.
    [[nodiscard]] bool repeatEnabled() const override { return repeat_ && repeat_->repeatEnabled(); }
    [[nodiscard]] std::int32_t selectionTool() const override
    {
        return CLVSelectionTools::sharedSelectionToolPanelController().selectionTool();
    }
    [[nodiscard]] std::int32_t selectAction() const override
    {
        return CLVSelectionTools::sharedSelectionToolPanelController().selectAction();
    }

    void prepareUserToolsMenu() override
    {
        if (prepareUserToolsMenu_)
            prepareUserToolsMenu_();
    }

    // A setter because the two cannot be given to each other at construction: RepeatCommand is
    // made several members after the host.
    void setRepeat(const RepeatCommand *repeat) { repeat_ = repeat; }

private:
    CLVAppDocController &documents_;
    MenuKeySets &keys_;
    std::function<void()> prepareUserToolsMenu_;
    const RepeatCommand *repeat_ = nullptr;
    // Mutable because the const mainWindowController() points it at the current window.
    mutable MainDrawingWindowQueries mainWindow_;
};

// Members are made in the order the header declares them, and the later ones take the earlier: the
// validation needs the host, the watch and the spelling menu need the validation, the
// substitutions window needs the spelling menu. Moving a field in the header would hand over an
// object not yet made. The hosts parameter ends with this constructor, so callbacks capture the
// delegate it refers to, never hosts itself.
AppMenus::AppMenus(MainMenu &mainMenu, ActionTable &appResponder, Hosts hosts)
    : mainMenu_(mainMenu)
    , keys_(std::make_shared<MenuKeySets>(&mainMenu, hosts.menuKeysDefaults))
    , host_(std::make_unique<ApplicationHost>(hosts.documents, *keys_, hosts.prepareUserToolsMenu))
    , validation_(std::make_unique<AppMenuValidation>(mainMenu, hosts.delegate.fields(),
                                                      hosts.delegate.pendingWindowShade(), *host_))
    , watch_(std::make_unique<MenuWatch>(*validation_, hosts.scheduler))
    , spelling_(std::make_unique<SpellingMenu>(*validation_))
    , substitutions_(std::make_unique<SubstitutionsWindow>(hosts.delegate.fields(), *spelling_))
    , shortcutFilter_(std::make_unique<MenuShortcutFilter>(mainMenu))
    , repeat_(std::make_unique<RepeatCommand>(mainMenu, hosts.scheduler, keys_.get()))
    , iconPass_(std::make_unique<MenuIconPass>())
    , toolbarFiles_(std::make_unique<ToolbarFileCommands>(hosts.delegate))
    , toolbarPairs_(std::make_unique<AppToolbarButtonPairs>(hosts.delegate))
    , fillets_(std::make_unique<RecentFilletCommands>(hosts.delegate))
{
    // The validation already holds the host; from here on its Repeat question gets a real answer.
    host_->setRepeat(repeat_.get());
    registerRepeatMenuActions(appResponder, *repeat_);
    if (hosts.settingsDefaults)
        connectRepeatRegistrar(*hosts.settingsDefaults, *repeat_);

    toolbarFiles_->setMainMenu(&mainMenu);
    // Given as a function, not a value, because the front window changes while the program runs.
    toolbarFiles_->setFrontToolbar([] { return frontToolbarFileTarget(MainWindowTracker::shared()); });
    registerToolbarFileActions(appResponder, *toolbarFiles_);

    // The history's entries apply to the main drawing window's canvas.
    fillets_->setMainMenu(&mainMenu);
    // Looked up at each call. No main controller, or a controller without a window, gives no
    // canvas.
    fillets_->setFrontCanvas([]() -> RecentFilletCanvas * {
        CLVDocumentController *controller = MainWindowTracker::shared().mainController();
        CLVDocumentWindow *window = controller ? documentWindowOf(*controller) : nullptr;
        return window ? window->canvasCommands() : nullptr;
    });
    // A plain pointer is enough: fillets_ is declared after keys_, so it is gone before the key
    // sets can be.
    MenuKeySets *keys = keys_.get();
    fillets_->setReapplyMenuKeys([keys] { keys->reapply(); });
    registerRecentFilletActions(appResponder, *fillets_);

    installAppMenuValidation(appResponder, *validation_);
    // The capture binds to the delegate itself, not to the hosts parameter, so it stays valid
    // after the constructor returns.
    spelling_->setStateRecorder([&delegate = hosts.delegate](const PlistValue &value, const QString &key) {
        delegate.recordAppState(value, key);
    });
    // The two need each other: the window took the spelling menu when it was made, so the way back
    // can be set only now.
    spelling_->setSubstitutionsPanel(substitutions_.get());
    registerSpellingMenuActions(appResponder, *spelling_);
    RecentFilletCommands *fillets = fillets_.get();
    // Set here because the validation is made long before the fillet commands it has to call.
    validation_->setRecentFilletsPreparer([fillets](QMenu &menu) { prepareRecentFilletsMenu(*fillets, menu); });

    PaletteMenuContext context;
    context.delegate = &hosts.delegate;
    context.mainDrawingWindow = [] { return mainMenuDrawingWindow(); };
    context.windowUtilities = hosts.windowUtilities;
    AppMenuValidation *validation = validation_.get();
    context.prepareFormatMenus = [validation] { validation->prepareFormatMenus(); };
    context.prepareSelectMenu = [validation] { validation->prepareSelectMenu(); };
    context.prepareDistributeAlongMenu = [validation] { validation->prepareDistributeAlongMenu(); };
    context.prepareOpaqueCopyMenu = [validation] { validation->prepareOpaqueCopyMenu(); };
    CLVAppDelegate *delegate = &hosts.delegate;
    // The fields are read when the command runs, so the arrow shows the mode of that moment and
    // not the one at start-up.
    context.loadArrowToolImage = [delegate] { showDragSelectInToolPalette(delegate->fields()); };
    context.aboutInfo = [delegate] { return runningAboutInfo([delegate] { return delegate->fields().nLaunches; }); };
    context.selectionTools = []() -> SelectionToolsRole * {
        return &CLVSelectionTools::sharedSelectionToolPanelController();
    };
    // The selection tools palette's choices show in the Select menu's check marks.
    NotificationCenter::defaultCenter().addObserver([validation](const Notification &) { validation->prepareSelectMenu(); },
                                                    QString::fromLatin1(kSelectionToolsChoiceChangedNotification),
                                                    nullptr, this);
    // The context is moved away here, so everything it carries must be set above this line.
    registerPaletteMenuActions(appResponder, std::move(context));
    // The menu keys window is no palette of the registry: it is shown and hidden here.
    appResponder.addAction(QStringLiteral("menuKeysAction:"), [this, delegate](QObject *) {
        // One command both opens and closes: a visible window is closed, otherwise it is filled,
        // shown and brought to the front.
        CLVMenuKeysPanel &panel = CLVMenuKeysPanel::sharedCLVMenuKeysPanel();
        if (CLVMenuKeysPanel::sharedPanelVisible()) {
            panel.close();
            return;
        }
        // Its file panels start where the application last read or wrote menu keys.
        const AppDelegateFields &fields = delegate->fields();
        // When no folder or file has been remembered yet, empty strings are passed.
        panel.rememberFiles(fields.openMenuKeysDirectory.value_or(QString()), fields.openMenuKeysFile.value_or(QString()));
        // It shows and changes this program's keys.
        panel.showMenuKeys(keys_);
        panel.show();
        panel.raise();
        panel.activateWindow();
    });
    // So is the quick keys window, which shows and changes the delegate's quick keys.
    CLVQuickKeyControllerServices quickKeys;
    quickKeys.delegate = delegate;
    quickKeys.mainMenu = [menu = &mainMenu]() -> MainMenuItems * { return menu; };
    quickKeys.restoreFrame = [delegate](QWidget &window) { restoreQuickKeysWindowFrame(*delegate, window); };
    quickKeys.recordFrame = [delegate](const QWidget &window) { recordQuickKeysWindowFrame(*delegate, window); };
    // The services move into the action and live as long as it does. Only the opening branch hands
    // them over; a visible window already has its controller.
    appResponder.addAction(QStringLiteral("quickKeysAction:"), [quickKeys = std::move(quickKeys)](QObject *) {
        if (CLVQuickKeyController::sharedPanelVisible())
            CLVQuickKeyController::sharedPanelController().close();
        else
            CLVQuickKeyController::sharedPanelController(quickKeys).showWindow();
    });
    // The other half of the menu keys window's memory: the folder and file it reports are kept in
    // the delegate's fields, where menuKeysAction: reads them at the next opening. Both fields are
    // set before the recording call, which is given no values of its own.
    NotificationCenter::defaultCenter().addObserver(
        [delegate](const Notification &notification) {
            delegate->fields().openMenuKeysDirectory = notification.userInfo.value(QString::fromLatin1(kMenuKeysFolderKey)).toString();
            delegate->fields().openMenuKeysFile = notification.userInfo.value(QString::fromLatin1(kMenuKeysFileNameKey)).toString();
            delegate->recordPersistentOpenDirectories();
        },
        QString::fromLatin1(kMenuKeysFileRememberedNotification), nullptr, this);
    // Installed on the application object, the filter sees events before the widgets they are
    // meant for, so it can judge a shortcut first.
    qApp->installEventFilter(shortcutFilter_.get());
}

AppMenus::~AppMenus()
{
    // The quick keys window works on the delegate this program hands it.
    CLVQuickKeyController::releaseSharedPanelController();
    // qApp is null once the application object is gone, and there is then nothing to remove the
    // filter from.
    if (qApp)
        qApp->removeEventFilter(shortcutFilter_.get());
    // One call drops both observers registered under this object. Left in place, the next change
    // in the selection tools palette would call a destroyed validation.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

// Meant to run once, after the constructor. The user's keys are read before the watch is set up
// and before the last step, since both lay them over the factory keys.
void AppMenus::launch()
{
    // The tool palette's arrow shows the drag-select mode the launch restored.
    showDragSelectInToolPalette(validation_->fields());
    keys_->restoreUser();
    watch_->setupMenuWatch();
    validation_->prepareFileMenus();
    validation_->prepareTextSpellingMenus();
    toolbarFiles_->prepareRecentToolbarsMenu();
    toolbarPairs_->restoreFromAppState();
    // Without a stored history the loader is not called.
    if (const std::optional<PlistArray> &history = validation_->fields().filletHistory)
        fillets_->loadFilletHistoryWithArchiveArray(PlistValue(*history));
    iconPass_->addMenuIcons(mainMenu_);
    // The user's own menu keys hold from the first key pressed: were they laid over the factory
    // keys only at the launch clean-up, a key pressed before it would run the factory command.
    // The factory keys are captured once, so only after the preparation above has given the
    // File menu its keys (Save As, Duplicate): captured before, the clean-up's second laying
    // would take them away. The clean-up lays them again.
    keys_->loadFactory();
}

} // namespace velloran
