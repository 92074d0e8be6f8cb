/*
 * Shows the merged menu keys in an outline and lets the user change, clear, reset, save and load
 * them. The window holds its sets weakly and falls back on an empty stand-by when they are gone,
 * so each action asks menuKeys() anew. Load and Reset All follow one order: replace the user set,
 * lay it over the merged records, apply them to the menu, refresh the outline and buttons, then
 * store. Clear does the same for a single item, after a question if another item holds the factory
 * key. Changes to an item run in the sheet.
 */
#include "ui/menus/keys/CLVMenuKeysPanel.h"

#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "ui/ControlTouches.h"
#include "ui/SettingsFileDialog.h"
#include "ui/menus/keys/CLVChangeMenuKeys.h"
#include "ui/menus/keys/CLVDataSourceMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/MenuKeysFiles.h"
#include "ui/menus/keys/MenuKeysReplaceQuestion.h"
#include "ui/panels/CLVPanel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <vector>

namespace velloran {

namespace {

constexpr int kMenuKeysNameColumnWidth = 165;
constexpr int kMenuKeysCommandColumnWidth = 45;

QPointer<CLVMenuKeysPanel> &sharedMenuKeysPanel()
{
    // The guarded pointer turns null when the window is destroyed, so the next request makes a new
    // one instead of returning a dangling reference.
    static QPointer<CLVMenuKeysPanel> panel;
    return panel;
}

// Every menu-keys window that exists (the shared one, and any a test makes).
std::vector<CLVMenuKeysPanel *> &loadedMenuKeysPanels()
{
    // These are plain pointers that own nothing: the constructor adds its window as its last step
    // and the destructor takes it out.
    static std::vector<CLVMenuKeysPanel *> panels;
    return panels;
}


std::optional<QString> menuKeysDialogChoice(QWidget *window, bool saving, const QString &folder, const QString &fileName)
{
    QFileDialog dialog(window);
    prepareSettingsFileDialog(dialog,
                              {QStringLiteral("JSON (*.json)"), QStringLiteral("Plain Text (*.txt)"),
                               QStringLiteral("Property List (*.plist)")},
                              folder);
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an ending gets this one: "keys" becomes "keys.json".
        dialog.setDefaultSuffix(QStringLiteral("json"));
        if (!fileName.isEmpty())
            dialog.selectFile(offeredMenuKeysFileName(fileName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // The dialog is the filter's parent and deletes it, so nothing here has to free it.
        dialog.setProxyModel(new CheckedSettingsFileFilter<CLVFileChecker_MenuKeys>(&dialog));
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
    }
    // The call blocks until the dialog closes; cancelling and accepting without a file both give
    // no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

// noSets_ has to exist before the body runs: the data source reads the sets as soon as it is made,
// and sets_ is still empty then.
CLVMenuKeysPanel::CLVMenuKeysPanel(QWidget *parent, CLVMenuKeysPanelServices services)
    : QWidget(parent, Qt::Window), noSets_(std::make_unique<MenuKeySets>(nullptr, nullptr)), services_(std::move(services))
{
    setObjectName(QLatin1String(kMenuKeysWindowName));
    setWindowTitle(clvLocalizedString(QStringLiteral("Menu Keys")));
    // Closing only hides the window, so the selection, the remembered file and the shared instance
    // survive until it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    outline_ = new QTreeView(this);
    outline_->setSelectionMode(QAbstractItemView::SingleSelection);
    outline_->setSelectionBehavior(QAbstractItemView::SelectRows);
    outline_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outline_->setUniformRowHeights(true);
    // Double-click changes the item; it must not also open or close its row.
    outline_->setExpandsOnDoubleClick(false);
    // The buttons do not exist yet, and the selection handler connected in here uses them. No row
    // may be selected before they are made below.
    installDataSource();
    connect(outline_, &QTreeView::doubleClicked, this, [this] { doubleClickMenuKeys(); });

    // Builds a translated button and ties its click to one of the panel's methods, given as a
    // member pointer.
    const auto button = [this](const char *title, void (CLVMenuKeysPanel::*action)()) {
        auto *made = new QPushButton(clvLocalizedString(QString::fromUtf8(title)), this);
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    loadButton_ = button("Load…", &CLVMenuKeysPanel::loadMenuKeysAction);
    saveButton_ = button("Save…", &CLVMenuKeysPanel::saveMenuKeysAction);
    resetAllButton_ = button("Reset All", &CLVMenuKeysPanel::resetAllMenuKeysAction);
    clearButton_ = button("Clear", &CLVMenuKeysPanel::clearMenuKeysAction);
    changeButton_ = button("Change…", &CLVMenuKeysPanel::changeMenuKeysAction);
    cancelButton_ = button("Close", &CLVMenuKeysPanel::cancelMenuKeysAction);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *left : {loadButton_, saveButton_, resetAllButton_})
        buttons->addWidget(left);
    buttons->addStretch();
    for (QPushButton *right : {clearButton_, changeButton_, cancelButton_})
        buttons->addWidget(right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outline_);
    layout->addLayout(buttons);
    resize(360, 480);
    // This first pass needs all the buttons; with no row selected it turns Change and Clear off.
    syncMenuKeysPanel();
    loadedMenuKeysPanels().push_back(this);
}

CLVMenuKeysPanel::~CLVMenuKeysPanel()
{
    // Leaving the list first keeps rebuildPanelsShowing from reaching a window that is being
    // destroyed.
    std::erase(loadedMenuKeysPanels(), this);
    // The widget's own destruction closes the window, and a closing outline asks its rows once
    // more; by then this panel, which the data source reads the sets through, is gone.
    outline_->setModel(nullptr);
}

void CLVMenuKeysPanel::installDataSource()
{
    // The callback looks the sets up at each call, so showing other sets takes a rebuild of this
    // data source and not a new one.
    dataSource_ = new CLVDataSourceMenuKeys([this]() -> const MenuKeySets & { return menuKeys(); }, this);
    outline_->setModel(dataSource_);
    // Widths can be set only once the model is in place, because the header has no sections
    // before.
    outline_->header()->resizeSection(CLVDataSourceMenuKeys::NameColumn, kMenuKeysNameColumnWidth);
    outline_->header()->resizeSection(CLVDataSourceMenuKeys::CommandColumn, kMenuKeysCommandColumnWidth);
    // setModel gives the outline a new selection model, so this connection must come after it and
    // be made again if the model is ever replaced.
    connect(outline_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { syncMenuKeysPanel(); });
}

CLVMenuKeysPanel &CLVMenuKeysPanel::sharedCLVMenuKeysPanel()
{
    QPointer<CLVMenuKeysPanel> &panel = sharedMenuKeysPanel();
    // A window made here shows the empty stand-by until showMenuKeys hands it the sets.
    if (!panel)
        panel = new CLVMenuKeysPanel;
    return *panel;
}

bool CLVMenuKeysPanel::sharedPanelVisible()
{
    const QPointer<CLVMenuKeysPanel> &panel = sharedMenuKeysPanel();
    return panel && panel->isVisible();
}

void CLVMenuKeysPanel::rebuildPanelsShowing(const MenuKeySets &sets)
{
    for (CLVMenuKeysPanel *panel : loadedMenuKeysPanels()) {
        // Sets are compared by address: another set object with equal records does not count, and
        // a window whose sets are gone compares its own stand-by.
        if (&panel->menuKeys() != &sets)
            continue;
        panel->rebuildDataSource();
        // A model reset drops the selection without a selectionChanged signal, so the buttons have
        // to be brought up to date by hand.
        panel->syncMenuKeysPanel();
    }
}

void CLVMenuKeysPanel::showMenuKeys(std::weak_ptr<MenuKeySets> sets)
{
    sets_ = std::move(sets);
    rebuildDataSource();
    syncMenuKeysPanel();
}

MenuKeySets &CLVMenuKeysPanel::menuKeys() const
{
    // The share taken here ends on return, so the reference is good only while the owner keeps the
    // sets. Use it at once and do not store it; after the owner lets go, the next call gives the
    // stand-by.
    if (const std::shared_ptr<MenuKeySets> shown = sets_.lock())
        return *shown;
    return *noSets_;
}

void CLVMenuKeysPanel::rememberFiles(const QString &folder, const QString &fileName)
{
    rememberedFolder_ = folder;
    rememberedFile_ = fileName;
}

void CLVMenuKeysPanel::beep() const
{
    beepThrough(services_.beep);
}

MenuKeysReplacePresenter &CLVMenuKeysPanel::replaceQuestions() const
{
    return services_.replaceQuestions ? *services_.replaceQuestions : menuKeysReplaceAlert();
}

void CLVMenuKeysPanel::showWindow()
{
    show();
    raise();
    activateWindow();
    syncMenuKeysPanel();
}

void CLVMenuKeysPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncMenuKeysPanel();
}

void CLVMenuKeysPanel::bringToFront()
{
    raise();
    activateWindow();
}

MenuRecordPtr CLVMenuKeysPanel::selectedRecord() const
{
    // The outline allows a single selected row, so the first entry is the whole selection.
    const QModelIndexList rows = outline_->selectionModel()->selectedRows(CLVDataSourceMenuKeys::NameColumn);
    return rows.isEmpty() ? nullptr : dataSource_->recordAtIndex(rows.constFirst());
}

bool CLVMenuKeysPanel::selectRecordWithPath(const QStringList &path)
{
    const MenuKeysPtr merged = menuKeys().merged();
    // The search goes by path, so a blank record that carries only the path is enough to ask with.
    CLVMenuRecord probe;
    probe.setMenuNames(path);
    const MenuRecordPtr record = merged ? merged->menuRecordMatchingMenuRecord(probe) : nullptr;
    const QModelIndex index = record ? dataSource_->indexOfRecord(record.get()) : QModelIndex();
    // A path that is unknown, not in the shown set or locked against changes leaves the present
    // selection alone.
    if (!index.isValid() || !(dataSource_->flags(index) & Qt::ItemIsSelectable))
        return false;
    outline_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    outline_->scrollTo(index);
    return true;
}

void CLVMenuKeysPanel::syncMenuKeysPanel()
{
    const MenuKeysPtr user = menuKeys().user();
    const bool userChanges = user && !user->isEmpty();
    bool change = false;
    bool clear = false;
    if (const MenuRecordPtr record = selectedRecord()) {
        change = record->changeAllowed();
        // Clear needs a user record for this very item. If only Save was changed, selecting Save
        // enables it and selecting Open does not, while Save… and Reset All stay enabled for both.
        clear = userChanges && CLVMenuRecord::matchingMenuRecordWithMenuRecords(*record, user->menuRecords());
    }
    changeButton_->setEnabled(change);
    clearButton_->setEnabled(clear);
    saveButton_->setEnabled(userChanges);
    resetAllButton_->setEnabled(userChanges);
}

void CLVMenuKeysPanel::refreshOutlineView()
{
    // Enough as long as the merged records are still the same objects; open rows and the selection
    // stay. After the merged set itself is replaced, rebuildDataSource is needed.
    dataSource_->refreshAll();
}

void CLVMenuKeysPanel::rebuildDataSource()
{
    dataSource_->rebuild();
}

void CLVMenuKeysPanel::changeMenuKeysAction()
{
    const MenuRecordPtr record = selectedRecord();
    if (!record)
        return;
    if (!record->changeAllowed()) {
        beep();
        return;
    }
    // The sheet is made at the first change and used again for later ones; the panel is handed to
    // it as its owner of the sets.
    if (!changeSheet_)
        changeSheet_ = new CLVChangeMenuKeys(this);
    changeSheet_->runChangeMenuKeysWithParentWindow(this, record);
}

void CLVMenuKeysPanel::doubleClickMenuKeys()
{
    changeMenuKeysAction();
}

// Gives the selected item its factory title and key back. It needs the item in all three sets: the
// user's record to drop, the factory record to copy from and the merged record to write to.
void CLVMenuKeysPanel::clearMenuKeysAction()
{
    const MenuRecordPtr record = selectedRecord();
    const MenuKeysPtr user = menuKeys().user();
    const MenuKeysPtr master = menuKeys().master();
    const MenuKeysPtr merged = menuKeys().merged();
    if (!record || !user || user->isEmpty() || !master || !merged)
        return;
    const MenuRecordPtr userRecord = CLVMenuRecord::matchingMenuRecordWithMenuRecords(*record, user->menuRecords());
    const MenuRecordPtr factory = master->menuRecordMatchingMenuRecord(*record);
    const MenuRecordPtr running = merged->menuRecordMatchingMenuRecord(*record);
    if (!userRecord || !factory || !running)
        return;
    // Looks for the item that now holds the factory key. Say Save was moved from Command-S to
    // Command-K and Export was given Command-S: clearing Save finds Export, and a yes clears both.
    const MenuRecordPtr replacing = merged->menuRecordMatchingCommandKeysWithMenuRecord(*factory);
    if (!replacing) {
        executeClearWithRecord(running);
        return;
    }
    const QString informative = menuKeysFormattedText(
        clvLocalizedString(QStringLiteral("Another Menu ( %@  ) is using the Factory command key combination: %@ .")),
        replacing->fullPathDisplayString(), replacing->commandKeyDisplayString().value_or(QString()));
    // The answer may come after the window is gone; the guarded pointer is then null and nothing
    // is changed.
    QPointer<CLVMenuKeysPanel> panel(this);
    // Both records stay alive until the answer, whatever a load or reset does meanwhile.
    replaceQuestions().askToReplace(this, informative, [panel, running, replacing](bool replace) {
        if (!panel || !replace)
            return;
        // The other item goes back first, so that it gives up the key before the selected item
        // takes it again.
        panel->executeClearWithRecord(replacing);
        panel->executeClearWithRecord(running);
    });
}

void CLVMenuKeysPanel::executeClearWithRecord(const MenuRecordPtr &held)
{
    if (!held)
        return;
    // A set replaced while a question was open holds the item under the same path.
    const MenuKeysPtr merged = menuKeys().merged();
    MenuRecordPtr record = merged ? merged->menuRecordMatchingMenuRecord(*held) : nullptr;
    // If the merged set no longer knows the path, the held record is reset instead, so the steps
    // below still have a record to work on.
    if (!record)
        record = held;
    const MenuKeysPtr master = menuKeys().master();
    const MenuRecordPtr factory = master ? master->menuRecordMatchingMenuRecord(*record) : nullptr;
    // Without a user title the row falls back to the last title of the path. An item with no
    // factory record ends with no key and no modifiers.
    record->setMenuName(std::nullopt);
    record->setCommandChar(factory ? factory->commandChar() : std::nullopt);
    record->setCommandKeyMask(factory ? factory->commandKeyMask() : 0);

    if (const MenuKeysPtr user = menuKeys().user()) {
        if (MenuRecordPtr userRecord = CLVMenuRecord::matchingMenuRecordWithMenuRecords(*record, user->menuRecords()))
            user->removeMenuRecord(userRecord);
        // Handing the same set back looks idle but matters: once its last record is removed, the
        // empty set becomes none, and storeUser then removes the saved entry.
        menuKeys().replaceUser(user);
    }
    menuKeys().applyMerged();
    dataSource_->reloadRecord(record.get(), false);
    menuKeys().storeUser();
    syncMenuKeysPanel();
}

void CLVMenuKeysPanel::resetAllMenuKeysAction()
{
    // The user set must go before the merged records are laid again, or the old changes would be
    // put straight back.
    menuKeys().replaceUser(nullptr);
    menuKeys().reloadMergedRecords();
    menuKeys().applyMerged();
    refreshOutlineView();
    syncMenuKeysPanel();
    menuKeys().storeUser();
}

std::optional<QString> CLVMenuKeysPanel::chooseFile(bool saving)
{
    if (services_.chooseFile)
        return services_.chooseFile(this, saving, rememberedFolder_, rememberedFile_);
    return menuKeysDialogChoice(this, saving, rememberedFolder_, rememberedFile_);
}

void CLVMenuKeysPanel::rememberFile(const QString &path)
{
    // For "/keys/mine.json" the folder is "/keys" and the name "mine.json". Both go out in the
    // notification, so listeners need not ask the panel.
    const QFileInfo file(path);
    rememberedFolder_ = file.absolutePath();
    rememberedFile_ = file.fileName();
    PlistDictionary news;
    news.insert(QString::fromLatin1(kMenuKeysFolderKey), PlistValue::string(rememberedFolder_));
    news.insert(QString::fromLatin1(kMenuKeysFileNameKey), PlistValue::string(rememberedFile_));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kMenuKeysFileRememberedNotification), this, news);
}

void CLVMenuKeysPanel::saveMenuKeysAction()
{
    if (!menuKeys().user()) {
        beep();
        return;
    }
    const std::optional<QString> chosen = chooseFile(true);
    if (!chosen)
        return;
    saveMenuKeysToFile(*chosen);
}

bool CLVMenuKeysPanel::saveMenuKeysToFile(const QString &chosenPath)
{
    const MenuKeysPtr user = menuKeys().user();
    const CLVMenuKeys nothing;
    // Remembered before the write, so the next dialog opens at the same place even when writing
    // fails.
    rememberFile(menuKeysPathForChosenPath(chosenPath));
    CLVError error;
    // Without a user set an empty one is written, so the method also works when called past the
    // check in saveMenuKeysAction.
    if (writeMenuKeysFile(user ? *user : nothing, chosenPath, &error))
        return true;
    AlertQuestion alert;
    alert.style = AlertQuestion::Style::Warning;
    alert.message = error.description();
    alert.informativeText = error.failureReason();
    askQuestionThrough(services_.questions, this, alert);
    return false;
}

void CLVMenuKeysPanel::loadMenuKeysAction()
{
    const std::optional<QString> chosen = chooseFile(false);
    // Cancelling a load beeps, while cancelling a save returns silently.
    if (!chosen) {
        beep();
        return;
    }
    rememberFile(*chosen);
    loadMenuKeysWithFile(*chosen);
}

bool CLVMenuKeysPanel::loadMenuKeysWithFile(const QString &path)
{
    const std::optional<PlistDictionary> contents = readMenuKeysFile(path);
    // An unreadable file ends here, before anything is replaced, so the present keys stay in
    // force.
    if (!contents) {
        beep();
        return false;
    }
    auto user = std::make_shared<CLVMenuKeys>();
    user->loadPropertyListRepresentation(*contents);
    // The loaded set replaces the user's changes and is not added to them. A file that reads well
    // but holds no records therefore acts like Reset All.
    menuKeys().replaceUser(user);
    menuKeys().reloadMergedRecords();
    menuKeys().applyMerged();
    refreshOutlineView();
    syncMenuKeysPanel();
    // Stored last, when the menu and the outline already show the loaded keys.
    menuKeys().storeUser();
    return true;
}

void CLVMenuKeysPanel::cancelMenuKeysAction()
{
    close();
}

} // namespace velloran
