/*
 * Runs the window-modal sheet that stores the host's edited pattern image in a named color list.
 * Its two pop-ups, one for lists and one for the patterns of the shown list, mix data items with
 * command items, and each activation goes either to runCommand or to a selection handler. Handlers
 * change the stored lists, apply the new list or pattern name to the host, then call
 * syncSavePatternPanel, which rebuilds both pop-ups from that state. currentPatternListName() and
 * currentPatternName() carry the selection across rebuilds. The pattern held at the start goes
 * back to the host on cancel, and sheetEnded cleans up after either outcome.
 */
#include "ui/palettes/pattern/CLVSavePatternList.h"

#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/colorlists/PatternListEditing.h"
#include "platform/AtomicFile.h"
#include "ui/palettes/pattern/CLVPatternNameInput.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/PatternListPopup.h"
#include "ui/palettes/pattern/PatternListSheetSupport.h"
#include "ui/panels/picks/ColorListMenus.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace velloran {

namespace {

// Command items are told apart from list and pattern items by having a value under this role, so
// those other items must not set it.
constexpr int kSaveSheetCommandRole = Qt::UserRole + 42;
using Command = CLVSavePatternList::Command;

void addCommandItem(QComboBox &popup, const char *title, Command command)
{
    popup.addItem(clvLocalizedString(QString::fromLatin1(title)));
    // addItem appends, so the new item is at count() - 1; the role has to be set after the append.
    popup.setItemData(popup.count() - 1, int(command), kSaveSheetCommandRole);
}

// Gives -1 when the pop-up has no item for the command, as findData does.
int itemOfCommand(const QComboBox &popup, Command command)
{
    return popup.findData(int(command), kSaveSheetCommandRole);
}

// Collects the names that the list prompts treat as taken, so that new, renamed and duplicated
// lists are checked against the same set.
QStringList listNamesInUse()
{
    QStringList names;
    for (const std::shared_ptr<const CLVColorList> &list : availableAndApplicationColorLists())
        names.append(list->name());
    return names;
}

} // namespace

CLVSavePatternList::CLVSavePatternList(CLVPatternPanel &host, QWidget *parent)
    : QDialog(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("CLVSavePatternList"));
    setWindowTitle(clvLocalizedString(QStringLiteral("Save Pattern")));
    setWindowModality(Qt::WindowModal);
    listPopup_ = new QComboBox(this);
    patternPopup_ = new QComboBox(this);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), this);
    useButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Save")), this);
    layOutPatternListSheet(*this, listPopup_, patternPopup_, {}, {cancelButton_, useButton_});

    watch_ = new SheetKeyWatch(*this, [this] { cancelSavePatternAction(); });
    // activated comes from a choice by the user and not from setCurrentIndex, so
    // syncSavePatternPanel can move the selection without running these handlers again.
    connect(listPopup_, &QComboBox::activated, this, [this](int index) {
        if (const Command command = commandOfItem(*listPopup_, index); command != Command::None)
            runCommand(command);
        else
            listSavePatternPopupAction();
    });
    connect(patternPopup_, &QComboBox::activated, this, [this](int index) {
        if (const Command command = commandOfItem(*patternPopup_, index); command != Command::None)
            runCommand(command);
        else
            patternSavePatternPopupAction();
    });
    connect(useButton_, &QPushButton::clicked, this, [this] { useSavePatternAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelSavePatternAction(); });
    // finished is emitted after accept as well as after reject, so the cleanup in sheetEnded
    // covers both ways of closing.
    connect(this, &QDialog::finished, this, [this] { sheetEnded(); });
    installDefaultPatternColorList();
}

CLVSavePatternList::~CLVSavePatternList() = default;

// An item without the role, or an index of -1, yields an invalid QVariant and therefore
// Command::None, which callers read as an ordinary choice.
CLVSavePatternList::Command CLVSavePatternList::commandOfItem(const QComboBox &popup, int index)
{
    const QVariant command = popup.itemData(index, kSaveSheetCommandRole);
    return command.isValid() ? Command(command.toInt()) : Command::None;
}

// The prompt is created on first use and then reused by each command that asks for a name.
CLVPatternNameInput *CLVSavePatternList::patternNameInput()
{
    if (!nameInput_)
        nameInput_ = new CLVPatternNameInput(*this);
    return nameInput_;
}

// The edited pattern is held before the sheet opens because choosing a list or storing a pattern
// applies changes to the host at once. The host must have an edited pattern here, since
// syncSavePatternPanel dereferences it. open() returns immediately; the result arrives through the
// dialog's signals.
void CLVSavePatternList::runSavePatternList()
{
    holdForCancelPattern_ = host_.editedPattern();
    syncSavePatternPanel();
    watch_->setActive(true);
    open();
}

// Puts back the pattern held by runSavePatternList. Just the host's pattern is restored: lists
// that were created, renamed, removed or written while the sheet was up keep their new state.
void CLVSavePatternList::reject()
{
    if (holdForCancelPattern_) {
        host_.applyPatternNamed(holdForCancelPattern_, nullptr);
        holdForCancelPattern_.reset();
    }
    QDialog::reject();
}

// Child dialogs are closed first, while the host still regards the sheet as running: the write
// panel's finished signal leads to syncSavePatternPanel, which reads the host's edited pattern.
// The host is told last.
void CLVSavePatternList::sheetEnded()
{
    if (nameInput_ && nameInput_->isVisible())
        nameInput_->reject();
    if (savePanel_)
        savePanel_->reject();
    if (removeAlert_)
        removeAlert_->reject();
    // The end callback given to the name prompt in askName can switch the watch on again, so
    // switching it off comes after the prompt is closed.
    watch_->setActive(false);
    holdForCancelPattern_.reset();
    host_.patternListSheetEnded();
}

// --- the pop-ups ------------------------------------------------------------------------------------

void CLVSavePatternList::buildListsPatternMenu()
{
    fillGroupedPatternListPopup(*listPopup_);
    listPopup_->insertSeparator(listPopup_->count());
    addCommandItem(*listPopup_, "New...", Command::NewList);
    addCommandItem(*listPopup_, "Rename...", Command::RenameList);
    addCommandItem(*listPopup_, "Duplicate...", Command::DuplicateList);
    addCommandItem(*listPopup_, "Remove", Command::RemoveList);
    listPopup_->insertSeparator(listPopup_->count());
    addCommandItem(*listPopup_, "Write...", Command::WriteList);
}

// Pattern items come first, in the order of allKeys(), so that a key's index in the list is also
// its index in the pop-up; syncSavePatternPanel relies on this. Anything placed before them would
// shift the selection. A name with no saved list gives a pop-up with just the commands.
void CLVSavePatternList::buildSavePatternsPatternMenu(const QString &listName)
{
    patternPopup_->clear();
    if (const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName)) {
        for (const QString &key : list->allKeys())
            patternPopup_->addItem(QIcon(QPixmap::fromImage(menuSwatchWithColor(*list->colorWithKey(key)))), key);
    }
    patternPopup_->insertSeparator(patternPopup_->count());
    addCommandItem(*patternPopup_, "New...", Command::NewPattern);
    addCommandItem(*patternPopup_, "Rename...", Command::RenamePattern);
    addCommandItem(*patternPopup_, "Remove", Command::RemovePattern);
}

QString CLVSavePatternList::shownListName() const
{
    return patternListNameOfItem(*listPopup_, listPopup_->currentIndex());
}

// The default list is recognised by its name alone, and the handlers that change a list's content
// test this before storing.
bool CLVSavePatternList::shownListIsReadOnly() const
{
    return shownListName() == QLatin1String(kDefaultColorListName);
}

// Rebuilds both pop-ups and settles which list and pattern are shown. Call it after the stored
// lists or the edited pattern have changed, because the selection is derived from them and not
// from what the pop-ups showed before.
void CLVSavePatternList::syncSavePatternPanel()
{
    const std::shared_ptr<const CLVPattern> edited = host_.editedPattern();
    buildListsPatternMenu();
    // The list is chosen in three steps: the edited pattern's own list, then the last shown list,
    // then the first list item. For example, a pattern that names a list since removed falls to
    // the last shown list if that one still exists. With no list item at all, item stays -1 and
    // the default name makes the sheet read-only.
    QString name = edited->patternColorList();
    int item = patternListItemNamed(*listPopup_, name);
    if (item < 0)
        item = patternListItemNamed(*listPopup_, currentPatternListName());
    if (item < 0)
        item = firstPatternListItem(*listPopup_);
    name = item >= 0 ? patternListNameOfItem(*listPopup_, item) : QString::fromLatin1(kDefaultColorListName);
    buildSavePatternsPatternMenu(name);
    listPopup_->setCurrentIndex(item);
    currentPatternListName() = name;

    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(name);
    const int keys = list ? int(list->count()) : 0;
    const bool readOnly = name == QLatin1String(kDefaultColorListName);
    // This covers the command items too, so New... stays enabled for an empty list that may be
    // changed. Rename and Remove are narrowed afterwards and must follow the loop, or it would
    // enable them again.
    for (int index = 0; index < patternPopup_->count(); ++index)
        enablePatternPopupItem(*patternPopup_, index, !readOnly);
    // Without patterns there is nothing to give a new name or remove.
    enablePatternPopupItem(*patternPopup_, itemOfCommand(*patternPopup_, Command::RenamePattern), !readOnly && keys > 0);
    enablePatternPopupItem(*patternPopup_, itemOfCommand(*patternPopup_, Command::RemovePattern), !readOnly && keys > 0);
    enablePatternPopupItem(*listPopup_, itemOfCommand(*listPopup_, Command::RenameList), !readOnly);
    enablePatternPopupItem(*listPopup_, itemOfCommand(*listPopup_, Command::RemoveList), !readOnly);
    // The read-only list can be the shown one, yet its item cannot be picked from the open pop-up.
    if (readOnly && item >= 0)
        enablePatternPopupItem(*listPopup_, item, false);
    // Save overwrites an existing pattern, so it needs at least one key; an empty list has to get
    // its first pattern through New....
    useButton_->setEnabled(!readOnly && keys > 0);

    // The remembered name wins over the edited pattern's name, and index 0 is the fallback. With
    // keys A, B, C, a remembered X and an edited pattern named C, X is not found and C gives index
    // 2. If neither is found the result is 0. A read-only list shows its first pattern, and an
    // empty list gives -1, which clears the remembered name.
    int pattern = -1;
    if (readOnly || keys == 0) {
        pattern = keys > 0 ? 0 : -1;
    } else {
        for (const QString &key : {currentPatternName(), edited->patternColorName()}) {
            if (pattern < 0 && list->indexOfKey(key) != kNotFound)
                pattern = int(list->indexOfKey(key));
        }
        pattern = std::max(pattern, 0);
    }
    patternPopup_->setCurrentIndex(pattern);
    currentPatternName() = pattern >= 0 ? patternPopup_->itemText(pattern) : QString();
}

void CLVSavePatternList::listSavePatternPopupAction()
{
    const QString name = shownListName();
    // The name is applied to the edited pattern before the rebuild because syncSavePatternPanel
    // looks there first; otherwise the pop-up would jump back to the former list.
    applyChanged([&name](CLVMutablePattern &pattern) { pattern.setPatternColorList(name); }, "Pattern List ");
    syncSavePatternPanel();
}

// Just remembers the choice. Nothing is stored and the host's pattern stays as it is until Save is
// clicked.
void CLVSavePatternList::patternSavePatternPopupAction()
{
    currentPatternName() = patternPopup_->currentText();
}

// Works on a copy and hands the host a new pattern object, so the one kept in
// holdForCancelPattern_ is not altered and can still be restored.
void CLVSavePatternList::applyChanged(const std::function<void(CLVMutablePattern &)> &change, const char *actionName)
{
    CLVMutablePattern copy(*host_.editedPattern());
    change(copy);
    host_.applyPatternNamed(std::make_shared<const CLVPattern>(copy), actionName);
}

// --- commands ---------------------------------------------------------------------------------------

void CLVSavePatternList::runCommand(Command command)
{
    const QString listName = shownListName();
    // The pop-ups show the shown list and pattern again while a prompt or panel is up.
    syncSavePatternPanel();
    // After the rebuild currentPatternName() is a key of the shown list or empty, which makes it
    // usable as the initial text for a rename and as the key to remove.
    switch (command) {
    case Command::NewList:
        askName(clvLocalizedString(QStringLiteral("Enter new list name.")), {}, listNamesInUse(),
                &CLVSavePatternList::newListResponseAction);
        break;
    case Command::RenameList:
        askName(clvLocalizedString(QStringLiteral("Enter new list name.")), listName, listNamesInUse(),
                &CLVSavePatternList::renameListResponseAction);
        break;
    case Command::DuplicateList:
        askName(clvLocalizedString(QStringLiteral("Enter list name for duplicate.")), listName, listNamesInUse(),
                &CLVSavePatternList::duplicateListResponseAction);
        break;
    case Command::RemoveList:
        confirmRemoveList();
        break;
    case Command::WriteList:
        writeListPatternMenuAction();
        break;
    case Command::NewPattern:
    case Command::RenamePattern: {
        const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
        const QStringList keys = list ? list->allKeys() : QStringList();
        if (command == Command::NewPattern)
            askName(clvLocalizedString(QStringLiteral("Enter new pattern name.")), {}, keys,
                    &CLVSavePatternList::newPatternResponseAction);
        else
            askName(clvLocalizedString(QStringLiteral("Enter new pattern name.")), currentPatternName(), keys,
                    &CLVSavePatternList::renamePatternResponseAction);
        break;
    }
    case Command::RemovePattern: {
        const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
        // The key test also covers an empty list, where the remembered name is empty. After the
        // removal the name is no longer found, so the rebuild selects another pattern.
        if (!shownListIsReadOnly() && list && list->indexOfKey(currentPatternName()) != kNotFound) {
            storeList(colorListWithoutKey(*list, currentPatternName()));
            syncSavePatternPanel();
        }
        break;
    }
    case Command::None:
        break;
    }
}

// Starts the shared name prompt and returns; the answer arrives later through the given member
// function. The sheet's key watch is off meanwhile, so that the sheet does not take the move of
// focus to its own prompt for a loss of key status.
void CLVSavePatternList::askName(const QString &prompt, const QString &initial, const QStringList &taken,
                                 void (CLVSavePatternList::*response)(const QString &))
{
    watch_->setActive(false);
    patternNameInput()->runPatternNameInput({prompt, initial, taken,
                                             [this, response](const QString &name) { (this->*response)(name); },
                                             [this](bool lostKey) {
                                                 // Losing key status in the prompt cancels the whole
                                                 // sheet. It returns early so that the watch is not
                                                 // switched on for a sheet that is closing.
                                                 if (lostKey) {
                                                     cancelSavePatternAction();
                                                     return;
                                                 }
                                                 watch_->setActive(true);
                                                 activateWindow();
                                             }});
}

// Callers test the result and leave the edited pattern and the remembered name alone when it is
// false.
bool CLVSavePatternList::storeList(const CLVColorList &list)
{
    // A failure is reported by the writer; the list in the file stays as it was.
    return writeApplicationColorList(list);
}

bool CLVSavePatternList::storeNewList(const CLVColorList &list)
{
    if (const std::optional<QString> problem = newColorListNameProblem(list.name())) {
        showAlert(*problem);
        return false;
    }
    // Registered, so that the list is found by name while it is still empty.
    return registerAndSaveColorList(list);
}

// Creates an empty list, makes it the shown one and stores the edited pattern as its first entry:
// the name Stripes gives a pattern called Stripes_1. The rebuild must come before the last call,
// because newPatternResponseAction takes its target list from the pop-up.
void CLVSavePatternList::newListResponseAction(const QString &name)
{
    if (name.isEmpty() || !storeNewList(CLVColorList(name)))
        return;
    applyChanged([&name](CLVMutablePattern &pattern) { pattern.setPatternColorList(name); }, "New Pattern List ");
    syncSavePatternPanel();
    newPatternResponseAction(name + QStringLiteral("_1"));
}

void CLVSavePatternList::renameListResponseAction(const QString &name)
{
    // Read before anything changes, since the rebuild at the end makes the pop-up show the new
    // name.
    const QString old = shownListName();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(old);
    if (name.isEmpty() || !list || shownListIsReadOnly())
        return;
    // The new list is stored first: the old one goes only once its patterns are safe.
    if (!storeNewList(duplicateColorListWithNewName(*list, name)))
        return;
    removeApplicationColorList(old);
    applyChanged([&name](CLVMutablePattern &pattern) { pattern.setPatternColorList(name); }, "New Pattern List ");
    syncSavePatternPanel();
}

// There is no read-only test here, unlike in the rename: the source list is left unchanged, so the
// default list can be copied into one that may be edited.
void CLVSavePatternList::duplicateListResponseAction(const QString &name)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(shownListName());
    if (name.isEmpty() || !list || !storeNewList(duplicateColorListWithNewName(*list, name)))
        return;
    applyChanged([&name](CLVMutablePattern &pattern) { pattern.setPatternColorList(name); }, "New Pattern List ");
    syncSavePatternPanel();
}

// Stores the image of the edited pattern under a new key at the front of the shown list, then
// points the edited pattern at that entry. Without an image, or when the list cannot be changed,
// it returns quietly; a name already in the list gives a beep and leaves the existing entry as it
// is.
void CLVSavePatternList::newPatternResponseAction(const QString &name)
{
    const QString listName = shownListName();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    const QImage tile = host_.editedPattern()->imagePattern().image;
    if (name.isEmpty() || !list || shownListIsReadOnly() || tile.isNull())
        return;
    if (list->indexOfKey(name) != kNotFound) {
        host_.beep();
        return;
    }
    if (!storeList(colorListWithColorInFront(*list, name, Color::pattern(tile))))
        return;
    applyChanged([&listName, &name](CLVMutablePattern &pattern) {
        pattern.setPatternColorList(listName);
        pattern.setPatternColorName(name);
    }, "New Pattern ");
    // Set before the rebuild: the former name may still be in the list, and syncSavePatternPanel
    // would prefer it to the new one.
    currentPatternName() = name;
    syncSavePatternPanel();
}

// Entering the unchanged name ends here without a write, because the name is found in the list as
// already taken.
void CLVSavePatternList::renamePatternResponseAction(const QString &name)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(shownListName());
    const QString old = currentPatternName();
    if (name.isEmpty() || !list || shownListIsReadOnly() || list->indexOfKey(old) == kNotFound
        || list->indexOfKey(name) != kNotFound)
        return;
    if (!storeList(colorListWithRenamedKey(*list, old, name)))
        return;
    // Keeps the renamed pattern selected. With the old name, which is gone from the list, the
    // rebuild would fall back to the edited pattern's name or to the first item.
    currentPatternName() = name;
    syncSavePatternPanel();
}

// Asks without blocking; the removal happens in the button handler. An alert that is already
// visible is not doubled.
void CLVSavePatternList::confirmRemoveList()
{
    const QString name = shownListName();
    if (shownListIsReadOnly() || name.isEmpty() || (removeAlert_ && removeAlert_->isVisible()))
        return;
    auto *alert = new QMessageBox(QMessageBox::Information, clvLocalizedString(QStringLiteral("Remove Color List")),
                                  clvLocalizedString(QStringLiteral("Really remove color list %1 and all of its colors?  This action cannot be undone."))
                                      .arg(name),
                                  QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("removeColorListAlert"));
    QPushButton *remove = alert->addButton(clvLocalizedString(QStringLiteral("Remove")), QMessageBox::DestructiveRole);
    alert->addButton(clvLocalizedString(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    // Only the Remove button's own pointer triggers the removal, so Cancel leaves the list alone.
    connect(alert, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton *button) {
        if (button == remove)
            removeShownList();
    });
    removeAlert_ = alert;
    alert->open();
}

// The conditions are tested again because time has passed since the alert opened. The edited
// pattern keeps its list name, and once that name is gone from the pop-up the rebuild chooses
// another list.
void CLVSavePatternList::removeShownList()
{
    const QString name = shownListName();
    if (shownListIsReadOnly() || !savedColorListNamed(name))
        return;
    removeApplicationColorList(name);
    syncSavePatternPanel();
}

void CLVSavePatternList::writeListPatternMenuAction()
{
    // One write panel at a time; sheetEnded uses the same pointer to close it along with the
    // sheet.
    if (savePanel_)
        return;
    const QString name = shownListName();
    auto *panel = new QFileDialog(this, clvLocalizedString(QStringLiteral("Write Color List")),
                                  CLVPatternPanel::colorListSheetFolder(host_.inspectingDocument()));
    panel->setObjectName(QStringLiteral("patternListWriteSheet"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setNameFilter(clvLocalizedString(QStringLiteral("Color lists (*.clr)")));
    // Qt appends this suffix when the user types a file name without one.
    panel->setDefaultSuffix(QString::fromLatin1(kColorListFileExtension));
    panel->selectFile(QFileInfo(colorListFilePath(name)).fileName());
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::fileSelected, this, [this](const QString &file) { writeListToFolder(file); });
    // finished also comes when the panel is cancelled, so the pop-ups are brought up to date
    // either way.
    connect(panel, &QDialog::finished, this, [this] { syncSavePatternPanel(); });
    savePanel_ = panel;
    panel->open();
}

void CLVSavePatternList::writeListToFolder(const QString &file)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(shownListName());
    if (list && storeList(*list)) {
        // The user chose where the list goes: a copy is written there too (unless it is the
        // list's own file).
        const QString own = colorListFilePath(list->name());
        // Both sides are made absolute first, so a relative and an absolute spelling of the same
        // path compare equal and the file just stored is not written twice.
        if (QFileInfo(own).absoluteFilePath() != QFileInfo(file).absoluteFilePath()) {
            QString error;
            const QByteArray data = plistToData(list->propertyList(), PlistFormat::Xml, &error);
            // Empty data means the conversion failed; the short circuit then skips the write, so
            // an existing target is not replaced by an empty file. Either step puts its message in
            // error.
            if (data.isEmpty() || !writeFileAtomically(file, data, &error))
                showAlert(clvLocalizedString(QStringLiteral("The list could not be written to “%1”: %2"))
                              .arg(QFileInfo(file).fileName(), error));
        }
        CLVPatternPanel::recordColorListFolder(file);
    }
    syncSavePatternPanel();
}

// Replaces the image stored under the selected key with the edited pattern's image, and applies
// the list and pattern names to the host if the list was stored.
void CLVSavePatternList::useSavePatternAction()
{
    const QString listName = shownListName();
    const QString key = patternPopup_->currentText();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    const QImage tile = host_.editedPattern()->imagePattern().image;
    if (!shownListIsReadOnly() && list && list->indexOfKey(key) != kNotFound && !tile.isNull()) {
        // The saved list is shared and const, so the image is set in a copy and the copy is
        // stored.
        CLVColorList saved(*list);
        saved.setPatternImageForKey(key, tile);
        if (storeList(saved)) {
            applyChanged([&listName, &key](CLVMutablePattern &pattern) {
                pattern.setPatternColorList(listName);
                pattern.setPatternColorName(key);
            }, "Save Pattern");
        }
    }
    // With the held pattern dropped there is nothing left to restore, so the names just applied
    // stay with the host.
    holdForCancelPattern_.reset();
    accept();
}

void CLVSavePatternList::showAlert(const QString &text)
{
    showPatternListAlert(*this, clvLocalizedString(QStringLiteral("Pattern Lists")), text);
}

} // namespace velloran
