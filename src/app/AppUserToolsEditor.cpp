/*
 * Creates the user tools window on demand and supplies it with callbacks onto the palette sets and
 * the application delegate. Menu actions and host calls that start an edit go through editor(),
 * which builds the window once; the queries and the terminate signal only look at window_ and
 * never create it. The callbacks hold plain pointers to the sets and the delegate, so both must
 * outlive this object.
 */
#include "AppUserToolsEditor.h"

#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"
#include "ui/usertools/CLVUserToolsWindowController.h"
#include "ui/window/MainWindowTracker.h"

#include <QAction>
#include <QMainWindow>

namespace velloran {

AppUserToolsEditor::AppUserToolsEditor(CLVAppDelegate &delegate, UserToolPaletteSets &sets, Alert alert,
                                       std::function<MainMenuItems *()> mainMenu)
    : delegate_(delegate), sets_(sets), alert_(std::move(alert)), mainMenu_(std::move(mainMenu))
{
    // The sets keep a plain pointer to this host, which the destructor takes back; the sets
    // therefore have to be alive at both ends.
    sets_.setUserToolsEditorHost(this);
}

AppUserToolsEditor::~AppUserToolsEditor()
{
    // The destructor body runs before the members go, so the host is withdrawn while window_ still
    // exists.
    sets_.setUserToolsEditorHost(nullptr);
}

CLVUserToolsWindowController &AppUserToolsEditor::editor()
{
    if (window_)
        return *window_;
    UserToolsEditorServices services;
    services.palettes = sharedPaletteServices();
    // Without a main menu source, whatever sharedPaletteServices() put in this field stays.
    if (mainMenu_)
        services.palettes.mainMenu = mainMenu_;
    UserToolPaletteSets *sets = &sets_;
    CLVAppDelegate *delegate = &delegate_;
    services.folder = [sets] { return sets->folder(); };
    services.appState = [delegate](const QString &key) { return delegate->appStateObjectForKey(key); };
    services.recordAppState = [delegate](const PlistValue &value, const QString &key) {
        delegate->recordAppState(value, key);
    };
    services.paletteOpen = [sets](const QString &name) { return sets->isOpen(name); };
    services.closePalette = [sets](const QString &name) { sets->forgetPalette(name); };
    // Opening a set whose palette already shows would close it, as choosing its menu item does, so
    // only a closed one is passed on.
    services.openPalette = [sets](const QString &name) {
        if (!sets->isOpen(name))
            sets->openUserToolsPanelWithName(name);
    };
    // The sets are the palettes': a saved set replaces the one they hold, and the menu follows.
    services.canUseName = [sets](const QString &name) { return sets->canUseUserToolsName(name); };
    services.newName = [sets] { return sets->newUserToolsName(); };
    services.readSet = [sets](const QString &name, QString *why) { return sets->userToolsNamed(name, why); };
    services.writeSet = [sets](const CLVUserTools &set, const QString &old, QString *why) {
        return sets->writeUserTools(set, old, why);
    };
    services.setsChanged = [sets] { sets->prepareUserToolsMenu(); };
    // The flag is ignored: the menu is rebuilt however the edit ended, because its commands and
    // the edited set's item were disabled meanwhile.
    services.editingEnded = [sets](bool) { sets->prepareUserToolsMenu(); };
    services.alert = alert_;
    // A folder or file name that was never remembered reaches the window as an empty string.
    services.rememberedFiles = [delegate] {
        const AppDelegateFields &fields = delegate->fields();
        return std::pair<QString, QString>(fields.exportUserToolsDirectory.value_or(QString()),
                                           fields.exportUserToolsFile.value_or(QString()));
    };
    // Both fields are set before the recording call, which is given no values of its own.
    services.rememberFiles = [delegate](const QString &folder, const QString &fileName) {
        delegate->fields().exportUserToolsDirectory = folder;
        delegate->fields().exportUserToolsFile = fileName;
        delegate->recordPersistentOpenDirectories();
    };
    // Looked up at each call, since the main window can change or be absent while the editor
    // lives; none without a main controller or its window.
    services.mainWindowFrame = []() -> std::optional<QRect> {
        CLVDocumentController *main = MainWindowTracker::shared().mainController();
        QWidget *window = main ? main->window() : nullptr;
        return window ? std::optional<QRect>(window->frameGeometry()) : std::nullopt;
    };
    window_ = std::make_unique<CLVUserToolsWindowController>(std::move(services));
    return *window_;
}

void AppUserToolsEditor::install(ActionTable &appResponder)
{
    appResponder.addAction(QString::fromLatin1(kNewUserToolsAction), [this](QObject *) { newUserTools(); });
    // The handlers capture this object, so the table must not run them once it is gone. A sender
    // that is not a QAction is ignored.
    appResponder.addAction(QString::fromLatin1(kEditUserToolAction), [this](QObject *sender) {
        auto *item = qobject_cast<QAction *>(sender);
        if (!item)
            return;
        const QString name = item->data().toString();
        // The item's data carries the set's exact name; the title serves only for an item without
        // data.
        editUserTools(name.isEmpty() ? menuItemTitle(item) : name);
    });
}

void AppUserToolsEditor::newUserTools()
{
    editor().newUserTools();
}

void AppUserToolsEditor::editUserTools(const QString &name)
{
    editor().editUserTools(name);
}

bool AppUserToolsEditor::userToolsWindowOpen() const
{
    return window_ && window_->isVisible();
}

bool AppUserToolsEditor::userToolsEditInProgress() const
{
    return window_ && window_->userToolsEditInProgress();
}

QString AppUserToolsEditor::editedUserToolsName() const
{
    return window_ && window_->userToolsEditInProgress() ? window_->originalName() : QString();
}

void AppUserToolsEditor::userToolsSignalTerminate()
{
    // Nothing to end before first use; going through editor() here would build a window just to
    // close it.
    if (window_)
        window_->userToolsSignalTerminate();
}

} // namespace velloran
