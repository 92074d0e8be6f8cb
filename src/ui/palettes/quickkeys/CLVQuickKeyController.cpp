/*
 * Runs the window in which tools are assigned to letter keys. The stored keys live with the
 * delegate, or in ownKeys_ without one, and the keyboard view holds the copy being shown and
 * edited. Button actions that replace the whole set save it and then load it into the view, while
 * edits made in the view come back through saveQuickKeysFromView. Neither saving nor loading
 * refreshes the buttons, so the actions end with syncPanel, which reads the view. The tool
 * observer is registered while the window shows and removed as it hides.
 */
#include "ui/palettes/quickkeys/CLVQuickKeyController.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "canvas/context/CanvasToolPalette.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "ui/SettingsFileDialog.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/usertools/AddToolMenus.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr int kQuickKeysButtonSpacing = 8;

// The QPointer turns null by itself when the window is deleted, so sharedPanelController can then
// make a new one.
QPointer<CLVQuickKeyController> &sharedQuickKeyController()
{
    static QPointer<CLVQuickKeyController> controller;
    return controller;
}

// Runs the dialog modally and answers the first selected path, or nothing when it is cancelled.
// Saving offers a name passed through offeredQuickKeysFileName and adds the JSON suffix to a name
// typed without one; opening accepts existing files and filters the listing through the checker.
std::optional<QString> quickKeysDialogChoice(QWidget *window, bool saving, const QString &folder,
                                             const QString &fileName)
{
    QFileDialog dialog(window);
    prepareSettingsFileDialog(dialog,
                              {QStringLiteral("JSON (*.json)"), QStringLiteral("Plain Text (*.txt)"),
                               QStringLiteral("Property List (*.plist)")},
                              folder.isEmpty() ? std::nullopt : std::optional<QString>(folder));
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QLatin1String(kQuickKeysJsonExtension));
        if (!fileName.isEmpty())
            dialog.selectFile(offeredQuickKeysFileName(fileName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setProxyModel(new CheckedSettingsFileFilter<CLVFileChecker_QuickKeys>(&dialog));
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

CLVQuickKeyController::CLVQuickKeyController(CLVQuickKeyControllerServices services, QWidget *parent)
    : QWidget(parent, Qt::Window), services_(std::move(services))
{
    setObjectName(QLatin1String(kQuickKeyWindowName));
    setWindowTitle(clvLocalizedString(QStringLiteral("Quick Keys")));
    // Closing just hides the window, so the shared pointer and the loaded keyboard stay valid for
    // the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    keyboard_ = new CLVQuickKeysView(this);
    keyboard_->setMinimumSize(330, 120);
    // The host comes before loadAddPopupMenu below, which takes the keyboard's theme; without a
    // host the keyboard answers a default theme.
    keyboard_->setHostControllerRef(this);

    // A null action leaves the button unconnected. Add uses this, as its click opens the menu set
    // on it.
    const auto button = [this](const char *title, void (CLVQuickKeyController::*action)()) {
        auto *made = new QPushButton(clvLocalizedString(QString::fromUtf8(title)), this);
        made->setAutoDefault(false);
        if (action)
            connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    deleteButton_ = button("Delete", &CLVQuickKeyController::deleteQuickKeysAction);
    addPopup_ = button("Add", nullptr);
    addMenu_ = new QMenu(addPopup_);
    addPopup_->setMenu(addMenu_);
    factoryButton_ = button("Factory", &CLVQuickKeyController::factoryQuickKeysAction);
    clearButton_ = button("Clear", &CLVQuickKeyController::clearQuickKeysAction);
    importButton_ = button("Import…", &CLVQuickKeyController::importQuickKeysAction);
    exportButton_ = button("Export…", &CLVQuickKeyController::exportQuickKeysAction);

    // Delete and the pop-up side by side, centred under the keyboard.
    auto *pair = new QHBoxLayout;
    pair->addStretch();
    pair->addWidget(deleteButton_);
    pair->addSpacing(kQuickKeysButtonSpacing);
    pair->addWidget(addPopup_);
    pair->addStretch();
    auto *files = new QHBoxLayout;
    files->addWidget(factoryButton_);
    files->addWidget(clearButton_);
    files->addStretch();
    files->addWidget(importButton_);
    files->addWidget(exportButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(keyboard_, 1);
    layout->addLayout(pair);
    layout->addLayout(files);
    resize(380, 230);

    // syncPanel comes last because it touches the buttons and reads the tools just loaded into the
    // keyboard.
    loadAddPopupMenu();
    loadIntoKeyboard(currentQuickKeys());
    syncPanel();
}

CLVQuickKeyController::~CLVQuickKeyController()
{
    // A window deleted while it shows does not reach this class's hideEvent, since QWidget's
    // destructor runs after this part is gone. The observer's closure holds this and must not
    // outlive it.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

// The window has no parent to delete it; releaseSharedPanelController does that.
CLVQuickKeyController &CLVQuickKeyController::sharedPanelController(const CLVQuickKeyControllerServices &services)
{
    QPointer<CLVQuickKeyController> &controller = sharedQuickKeyController();
    if (!controller)
        controller = new CLVQuickKeyController(services);
    return *controller;
}

void CLVQuickKeyController::releaseSharedPanelController()
{
    // Deleting null does nothing, so a call without a window, or a second call, has no effect.
    delete sharedQuickKeyController().data();
}

bool CLVQuickKeyController::sharedPanelVisible()
{
    const QPointer<CLVQuickKeyController> &controller = sharedQuickKeyController();
    return controller && controller->isVisible();
}

// With a delegate its keys are the ones that count and ownKeys_ stays unused.
QuickKeyTools CLVQuickKeyController::currentQuickKeys() const
{
    return services_.delegate ? services_.delegate->fields().quickKeys : ownKeys_;
}

// Replaces the stored set without touching the keyboard. The free function is called with its
// namespace because this member of the same name hides it.
void CLVQuickKeyController::saveQuickKeys(QuickKeyTools tools)
{
    if (services_.delegate)
        (void)velloran::saveQuickKeys(*services_.delegate, std::move(tools));
    else
        ownKeys_ = std::move(tools);
}

// The keyboard already shows these tools. Loading them again would also drop the user's selection.
void CLVQuickKeyController::saveQuickKeysFromView(QuickKeyTools tools)
{
    saveQuickKeys(std::move(tools));
}

// Loading deselects the keys as well, so callers follow it with syncPanel.
void CLVQuickKeyController::loadIntoKeyboard(const QuickKeyTools &tools)
{
    keyboard_->loadQuickKeys(tools);
    keyboard_->update();
}

QString CLVQuickKeyController::factoryPath() const
{
    return services_.factoryPath ? services_.factoryPath() : factoryQuickKeysPath();
}

// The frame is restored before show, so the window appears in its place. Loading the keys is left
// to showEvent.
void CLVQuickKeyController::showWindow()
{
    restoreFrame();
    show();
    raise();
    activateWindow();
}

void CLVQuickKeyController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadIntoKeyboard(currentQuickKeys());
    // Show events can come again without a hide handled in between; removing first leaves one
    // observer, not two.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { keyboard_->selectedToolDidChange(); },
                                                    QString::fromLatin1(kSelectedToolDidChangeNotification), nullptr,
                                                    this);
    // The notification tells of later changes; this call marks the keys for the tool that is
    // current now, after the new tools are loaded.
    keyboard_->selectedToolDidChange();
    syncPanel();
}

void CLVQuickKeyController::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden keyboard does not follow tool changes; showEvent catches up.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    recordFrame();
}

void CLVQuickKeyController::restoreFrame()
{
    if (frameRestored_)
        return;
    // Set even when no restoreFrame is given. Later showings keep the window where the user left
    // it.
    frameRestored_ = true;
    if (services_.restoreFrame)
        services_.restoreFrame(*this);
}

void CLVQuickKeyController::recordFrame()
{
    if (services_.recordFrame)
        services_.recordFrame(*this);
}

// Derives the buttons' states from the keyboard, not from the stored keys. With three filled keys
// and an empty key selected, Add, Clear and Export are on and Delete is off; selecting a filled
// key turns Delete on and Clear off, so those two are never on together.
void CLVQuickKeyController::syncPanel()
{
    const bool present = keyboard_->anyQuickKeysPresent();
    const bool presentAndSelected = keyboard_->anyQuickKeysPresentAndSelected();
    // An empty factory set never matches, so the button then stays enabled.
    factoryButton_->setEnabled(!keyboard_->quickKeysMatch(factoryQuickKeys(factoryPath())));
    addPopup_->setEnabled(keyboard_->anyQuickKeysSelected());
    deleteButton_->setEnabled(presentAndSelected);
    clearButton_->setEnabled(present && !presentAndSelected);
    exportButton_->setEnabled(present);
}

void CLVQuickKeyController::loadAddPopupMenu()
{
    addMenu_->clear();
    const MainMenuItems *menu = services_.mainMenu ? services_.mainMenu() : nullptr;
    // The menu tells whether an item stands for a palette cell, and addUserToolAction takes the
    // opposite, hence the negation. The flag is needed as 14 × 256 = 3584 is both a palette tag
    // and a command tag.
    fillAddToolMenu(*addMenu_, menu, keyboard_->theme(),
                    [this](int tag, bool paletteCell) { addUserToolAction(tag, !paletteCell); });
}

void CLVQuickKeyController::addUserToolAction(int tag, bool actionTool)
{
    // A tag without data, or data that is no dictionary, changes nothing. Otherwise the keyboard
    // puts the tool on a selected key, which also saves the set.
    const std::optional<QByteArray> data = toolDataForAddToolTag(tag, !actionTool);
    if (!data)
        return;
    const PlistValue dictionary = plistFromData(*data);
    if (dictionary.isDictionary())
        keyboard_->loadNewUserTool(dictionary.toDictionary());
}

void CLVQuickKeyController::deleteQuickKeysAction()
{
    keyboard_->deleteSelected();
    keyboard_->update();
    // deleteSelected does not save. Posting afterwards collects what is left on the keys, in one
    // save for however many were emptied.
    keyboard_->postQuickKeys();
    syncPanel();
}

void CLVQuickKeyController::factoryQuickKeysAction()
{
    const QuickKeyTools factory = factoryQuickKeys(factoryPath());
    // Stored and shown from the same list, so the two cannot differ if the file changes between
    // readings.
    saveQuickKeys(factory);
    loadIntoKeyboard(factory);
    syncPanel();
}

void CLVQuickKeyController::clearQuickKeysAction()
{
    saveQuickKeys({});
    loadIntoKeyboard({});
    syncPanel();
}

// Import and export share one remembered folder and file name. Without a delegate both are empty
// and the panel opens with neither.
std::optional<QString> CLVQuickKeyController::chooseFile(bool saving)
{
    const AppDelegateFields *fields = services_.delegate ? &services_.delegate->fields() : nullptr;
    const QString folder = fields ? fields->openMenuKeysDirectory.value_or(QString()) : QString();
    const QString name = fields ? fields->openQuickKeysFile.value_or(QString()) : QString();
    const QuickKeysFileChooser &chooser = services_.chooseFile;
    return chooser ? chooser(this, saving, folder, name) : quickKeysDialogChoice(this, saving, folder, name);
}

void CLVQuickKeyController::rememberFile(const QString &path)
{
    if (!services_.delegate)
        return;
    const QFileInfo info(path);
    services_.delegate->fields().openMenuKeysDirectory = info.absolutePath();
    services_.delegate->fields().openQuickKeysFile = info.fileName();
    (void)services_.delegate->recordPersistentOpenDirectories();
}

void CLVQuickKeyController::tell(const QString &message, const QString &informative)
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Warning;
    question.message = message;
    question.informativeText = informative;
    question.buttons = {clvLocalizedString(QStringLiteral("OK"))};
    askQuestionThrough(services_.questions, this, question);
}

void CLVQuickKeyController::importQuickKeysAction()
{
    const std::optional<QString> path = chooseFile(false);
    if (!path)
        return;
    // Remembered before reading, so a file that cannot be read still sets where the next panel
    // opens. Export remembers its file after a successful write.
    rememberFile(*path);
    QString error;
    const std::optional<QuickKeyTools> tools = readQuickKeysFile(*path, &error);
    // A failure without a message ends silently at the test below.
    if (!tools && !error.isEmpty())
        tell(clvLocalizedString(QStringLiteral("The quick keys file could not be read.")), error);
    // A file that gives no tool changes nothing.
    if (!tools || tools->empty())
        return;
    saveQuickKeys(*tools);
    loadIntoKeyboard(*tools);
    syncPanel();
}

void CLVQuickKeyController::exportQuickKeysAction()
{
    // Exports what the keyboard shows. With no tools on it, the file panel does not open.
    const PlistArray dictionaries = keyboard_->quickKeysDicts();
    if (dictionaries.isEmpty())
        return;
    const std::optional<QString> path = chooseFile(true);
    if (!path)
        return;
    CLVError error;
    if (!writeQuickKeysFile(dictionaries, *path, &error)) {
        tell(error.description(), error.failureReason());
        return;
    }
    rememberFile(*path);
}

} // namespace velloran
