/*
 * Carries out the save, load and recent-list commands for toolbar files and binds them to action
 * names. A save runs the panel, writes the file, then remembers and lists its path; a load reads
 * and parses the file, then applies its configuration to the front toolbar. The remembered folder
 * and file and the recent list live in the delegate's fields, so a change to the list has to be
 * followed by prepareRecentToolbarsMenu for the submenu to show it.
 */
#include "ui/toolbar/files/ToolbarFileCommands.h"

#include "application/CLVAppDelegate.h"
#include "application/RecentFileList.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonWriter.h"
#include "platform/AtomicFile.h"
#include "ui/ControlTouches.h"
#include "ui/SettingsFileDialog.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/LayoutFileNames.h"
#include "ui/panels/layout/RecentFilesMenu.h"
#include "ui/toolbar/files/SettingsFileReader.h"
#include "ui/toolbar/files/ToolbarConfigurationFile.h"
#include "ui/toolbar/files/ToolbarFileTarget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QMenu>
#include <QSortFilterProxyModel>

namespace velloran {

namespace {

QStringList toolbarFileNameFilters()
{
    // The allowed types: JSON, then the property lists, then plain text.
    return {QStringLiteral("JSON (*.json)"), QStringLiteral("Property List (*.plist)"),
            QStringLiteral("Plain Text (*.txt)")};
}



void showToolbarFileError(const QuestionPresenter &questions, const QString &message)
{
    AlertQuestion alert;
    alert.style = AlertQuestion::Style::Warning;
    alert.message = message;
    alert.buttons = {QStringLiteral("OK")};
    askQuestionThrough(questions, nullptr, alert);
}

} // namespace

ToolbarFileCommands::ToolbarFileCommands(CLVAppDelegate &delegate, QuestionPresenter questions,
                                         std::function<void()> beep)
    : delegate_(delegate), questions_(std::move(questions)), beep_(std::move(beep)),
      frontToolbar_([] { return nullptr; })
{
}

void ToolbarFileCommands::beep() const
{
    beepThrough(beep_);
}

// Wraps the delegate's fields anew on each call. The menu actions change a temporary list, as in
// recentList().clear(), and the rebuild reads the outcome through another one, so the changes last
// only because the list works on the fields themselves.
RecentFileList ToolbarFileCommands::recentList()
{
    AppDelegateFields &fields = delegate_.fields();
    return RecentFileList(fields.recentToolbars, fields.nRecentToolbars, fields.freezeToolbarsMenu);
}

// Changes the fields only; the callers see to it that recordPersistentOpenDirectories runs
// afterwards.
void ToolbarFileCommands::rememberToolbarFile(const QString &path)
{
    const QFileInfo file(path);
    delegate_.fields().openToolbarsDirectory = file.absolutePath();
    delegate_.fields().openToolbarsFile = file.fileName();
}

// Converts the whole configuration to text before touching the disk, so a failed conversion leaves
// the file at the path alone. *error is set on every false return and left as it was on success;
// the pointer must not be null.
bool ToolbarFileCommands::writeToolbarFile(const QString &path, QString *error)
{
    // setFrontToolbar may have stored an empty function, and calling that would throw, hence the
    // test before the call.
    const std::unique_ptr<ToolbarFileTarget> toolbar = frontToolbar_ ? frontToolbar_() : nullptr;
    CLVError failure = fileSaveError();
    if (!toolbar) {
        *error = failure.description();
        return false;
    }
    const PlistDictionary file =
        toolbarFileDictionary(*toolbar, QCoreApplication::applicationVersion(), QDateTime::currentDateTime());
    QByteArray text;
    bool saved = jsonDataWithDictionary(file, text, &failure);
    if (saved) {
        // The writer answers only true or false, and the JSON step may have altered failure, so
        // the general save error is assigned afresh when writing fails.
        saved = writeFileAtomically(path, text);
        if (!saved)
            failure = fileSaveError();
    }
    // An empty description would give a blank alert, so the general text takes its place.
    if (!saved)
        *error = failure.description().isEmpty() ? fileSaveError().description() : failure.description();
    return saved;
}

void ToolbarFileCommands::saveToolbarLayout()
{
    AppDelegateFields &fields = delegate_.fields();
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    prepareSettingsFileDialog(dialog, toolbarFileNameFilters(), fields.openToolbarsDirectory);
    dialog.setDefaultSuffix(QStringLiteral("json"));
    if (fields.openToolbarsFile)
        dialog.selectFile(offeredLayoutFileName(*fields.openToolbarsFile));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Written as JSON whatever extension was typed; the path written is the one remembered
        // and listed, so that the recent entry opens what was saved.
        const QString written = layoutPathForChosenPath(dialog.selectedFiles().constFirst());
        QString error;
        if (writeToolbarFile(written, &error)) {
            rememberToolbarFile(written);
            updateRecentToolbarsWithFilename(written);
        } else {
            showToolbarFileError(questions_, error);
        }
    }
    // Reached after a cancelled panel or a failed write too. After a successful save the submenu's
    // rebuild has already recorded the fields once.
    delegate_.recordPersistentOpenDirectories();
}

std::optional<QString> ToolbarFileCommands::getToolbarsFile()
{
    AppDelegateFields &fields = delegate_.fields();
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareSettingsFileDialog(dialog, toolbarFileNameFilters(), fields.openToolbarsDirectory);
    // setProxyModel makes the dialog the filter's parent, so the filter is deleted with the dialog
    // when this method returns.
    dialog.setProxyModel(new CheckedSettingsFileFilter<CLVFileChecker_Toolbar>(&dialog));
    if (fields.openToolbarsFile)
        dialog.selectFile(*fields.openToolbarsFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before the file is read, so a file that then fails to load is still the one
    // offered by the next panel.
    rememberToolbarFile(path);
    delegate_.recordPersistentOpenDirectories();
    return path;
}

bool ToolbarFileCommands::loadToolbarWithFile(const QString &path, bool updateMenu)
{
    const SettingsFileContents read = readSettingsFile(path);
    if (read.status != SettingsFileContents::Status::Parsed) {
        beep();
        // An unreadable file has no parser message to show, so it gets the beep alone.
        if (read.status == SettingsFileContents::Status::ParseFailed)
            showToolbarFileError(questions_, read.parseError);
        return false;
    }
    const std::unique_ptr<ToolbarFileTarget> toolbar = frontToolbar_ ? frontToolbar_() : nullptr;
    // The second arm only gives the reference something to bind to; the next test refuses a top
    // level that is no dictionary before configuration is used.
    const PlistValue &configuration = read.contents.isDictionary()
        ? read.contents.toDictionary().value(QString::fromLatin1(kToolbarConfigKey))
        : read.contents;
    // The order of the terms matters: applyToolbarConfiguration is handed *toolbar, so the null
    // test must come before it, and it is the only term that changes anything.
    if (!read.contents.isDictionary() || !toolbar || !applyToolbarConfiguration(*toolbar, configuration)) {
        beep();
        return false;
    }
    if (updateMenu)
        updateRecentToolbarsWithFilename(path);
    return true;
}

void ToolbarFileCommands::loadToolbarLayout()
{
    const std::optional<QString> path = getToolbarsFile();
    if (!path) {
        beep();
        return;
    }
    loadToolbarWithFile(*path, true);
}

// Null until setMainMenu has supplied a menu. prepareRecentToolbarsMenu then skips the rebuild but
// still records the fields.
QMenu *ToolbarFileCommands::recentToolbarsMenu() const
{
    if (!mainMenu_)
        return nullptr;
    return submenuWithTag(mainMenu_->topLevelMenuWithTag(kRecentToolbarsMainMenuTag), kRecentToolbarsMenuItemTag);
}

void ToolbarFileCommands::prepareRecentToolbarsMenu()
{
    if (QMenu *menu = recentToolbarsMenu()) {
        RecentFilesMenuSpec spec;
        spec.firstEntryTag = kRecentToolbarFirstEntryTag;
        spec.clearTag = kClearToolbarsItemTag;
        spec.freezeTag = kFreezeToolbarsItemTag;
        spec.moreTag = kMoreToolbarsItemTag;
        spec.fewerTag = kFewerToolbarsItemTag;
        spec.folder = delegate_.fields().openToolbarsDirectory.value_or(QString());
        // These callbacks capture this, so the commands object must outlive the menu entries built
        // with them.
        spec.open = [this](int index) { recentToolbarsAction(index); };
        spec.clear = [this] { clearToolbarsAction(); };
        spec.freeze = [this] { freezeToolbarsAction(); };
        spec.more = [this] { moreToolbarsAction(); };
        spec.fewer = [this] { fewerToolbarsAction(); };
        buildRecentFilesMenu(*menu, recentList(), spec);
        // The layouts' entries take Ctrl+Alt+3 to 7; the toolbars' take no keys.
        for (QAction *item : menu->actions()) {
            // The command items' tags, 724001 to 724004, lie below 9724001, so their shortcuts are
            // kept; the third recent entry, tagged 9724003, loses its own.
            if (menuItemTag(item) >= kRecentToolbarFirstEntryTag)
                item->setShortcut(QKeySequence());
        }
    }
    delegate_.recordPersistentOpenDirectories();
}

// With a frozen list showing N = 5, a new file is entered while 4 paths are listed but not once
// there are 5, and a path already listed stays where it is. An unfrozen list takes every path
// through enterPath. The submenu is rebuilt in each case.
void ToolbarFileCommands::updateRecentToolbarsWithFilename(const QString &path)
{
    RecentFileList list = recentList();
    // A frozen toolbar list takes a new file only while it shows fewer than N: unlike the
    // layouts' list it never makes room.
    const bool frozenOut = list.isFrozen()
        && (list.paths().contains(path) || std::uint64_t(list.paths().size()) >= list.shownCount());
    if (!frozenOut)
        list.enterPath(path);
    prepareRecentToolbarsMenu();
}

void ToolbarFileCommands::recentToolbarsAction(int index)
{
    const QStringList &paths = delegate_.fields().recentToolbars;
    if (index < 0 || index >= paths.size())
        return;
    // Passing false matters: the load then leaves the list alone, so the path, a reference into
    // that list, stays valid, and index still names the same entry when removeAt is called.
    if (loadToolbarWithFile(paths.at(index), false))
        return;
    recentList().removeAt(index);
    prepareRecentToolbarsMenu();
}

void ToolbarFileCommands::freezeToolbarsAction()
{
    recentList().toggleFrozen();
    prepareRecentToolbarsMenu();
}

void ToolbarFileCommands::clearToolbarsAction()
{
    recentList().clear();
    prepareRecentToolbarsMenu();
    delegate_.recordPersistentOpenDirectories();
}

void ToolbarFileCommands::moreToolbarsAction()
{
    recentList().rememberMore();
    prepareRecentToolbarsMenu();
}

void ToolbarFileCommands::fewerToolbarsAction()
{
    recentList().rememberFewer();
    prepareRecentToolbarsMenu();
}

void registerToolbarFileActions(ActionTable &appResponder, ToolbarFileCommands &commands)
{
    appResponder.addAction(QStringLiteral("saveToolbarLayout:"), [&commands](QObject *) { commands.saveToolbarLayout(); });
    appResponder.addAction(QStringLiteral("loadToolbarLayout:"), [&commands](QObject *) { commands.loadToolbarLayout(); });
    appResponder.addAction(QStringLiteral("recentToolbarsAction:"), [&commands](QObject *sender) {
        // A sender tagged 9724003 gives index 2. A sender that is no QAction is ignored, and
        // recentToolbarsAction itself refuses an index outside the list.
        if (const auto *item = qobject_cast<const QAction *>(sender))
            commands.recentToolbarsAction(menuItemTag(item) - kRecentToolbarFirstEntryTag);
    });
    appResponder.addAction(QStringLiteral("freezeToolbarsAction:"), [&commands](QObject *) { commands.freezeToolbarsAction(); });
    appResponder.addAction(QStringLiteral("clearToolbarsAction:"), [&commands](QObject *) { commands.clearToolbarsAction(); });
    appResponder.addAction(QStringLiteral("moreToolbarsAction:"), [&commands](QObject *) { commands.moreToolbarsAction(); });
    appResponder.addAction(QStringLiteral("fewerToolbarsAction:"), [&commands](QObject *) { commands.fewerToolbarsAction(); });
}

} // namespace velloran
