// The menu-keys window and its change sheet, driven as the user drives them: the outline, a
// change with a replaced conflict, the key field's rules, clearing, resetting, and the files.
#include "MenuKeysRig.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "ui/ControlTouches.h"
#include "ui/menus/keys/CLVChangeMenuKeys.h"
#include "ui/menus/keys/CLVDataSourceMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeysPanel.h"
#include "ui/menus/keys/MenuKeysFiles.h"
#include "ui/menus/keys/MenuKeysReplaceQuestion.h"
#include "ui/panels/CLVPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuKeysRig;

const QStringList kPanelSavePath{QStringLiteral("File"), QStringLiteral("Save")};
const QStringList kPanelOpenPath{QStringLiteral("File"), QStringLiteral("Open…")};

// Answers every "OK to Replace" as told and keeps what it was asked.
class AnsweringReplacePresenter final : public MenuKeysReplacePresenter {
public:
    // Answers inside the call unless defer is set, so a test can check the result as soon as the
    // click or action returns. The question is noted before that choice and therefore counts even
    // while its answer is held back.
    void askToReplace(QWidget *, const QString &informativeText, std::function<void(bool)> answer) override
    {
        questions << informativeText;
        if (defer)
            pending = std::move(answer);
        else if (answer)
            answer(replace);
    }
    bool replace = true;
    // Keeps the answer for the test to give later.
    bool defer = false;
    std::function<void(bool)> pending;
    QStringList questions;
};

// The window on the rig's menu bar after the launch capture, with the question, the beep and
// the file panels replaced.
struct MenuKeysPanelRig {
    MenuKeysPanelRig()
    {
        // The capture has to come before the window: showMenuKeys is handed sets that already have
        // the factory and merged records its outline works on.
        menus.keys->loadFactory();
        CLVMenuKeysPanelServices services;
        services.beep = [this] { ++beeps; };
        services.replaceQuestions = &presenter;
        // Takes the place of the file panel. It notes where the panel would have opened and
        // returns the file the test chose, or no value if none was set.
        services.chooseFile = [this](QWidget *, bool, const QString &folder, const QString &file) {
            askedAt = {folder, file};
            return chosenFile;
        };
        services.questions = [this](QWidget *, const AlertQuestion &question, AlertAnswer) { alerts << question.message; };
        panel = std::make_unique<CLVMenuKeysPanel>(nullptr, std::move(services));
        panel->showMenuKeys(menus.keys);
        panel->show();
    }
    ~MenuKeysPanelRig()
    {
        // The window goes first, because it holds a pointer to the presenter and callbacks that
        // use this rig. Declaring panel as the last member gives the same order.
        panel.reset();
    }

    // Selects the item and opens the sheet on it.
    CLVChangeMenuKeys *changeItem(const QStringList &path)
    {
        // Null means that the item is fixed or not in the outline, so callers check the sheet
        // before they use it.
        if (!panel->selectRecordWithPath(path))
            return nullptr;
        panel->changeMenuKeysAction();
        return panel->changeSheet();
    }

    // Gives the item a new key through the sheet.
    bool changeKey(const QStringList &path, const QString &key)
    {
        CLVChangeMenuKeys *sheet = changeItem(path);
        if (!sheet)
            return false;
        sheet->keyEquivalentField()->selectAll();
        QTest::keyClicks(sheet->keyEquivalentField(), key);
        QTest::mouseClick(sheet->changeButton(), Qt::LeftButton);
        // True says that the sheet was opened and its button clicked, not that the key was
        // changed: a conflict the presenter refuses ends here as well.
        return true;
    }

    MenuKeysRig menus;
    AnsweringReplacePresenter presenter;
    int beeps = 0;
    QStringList alerts;
    std::optional<QString> chosenFile;
    // The folder and file name the last file panel started at.
    std::pair<QString, QString> askedAt;
    std::unique_ptr<CLVMenuKeysPanel> panel;
};

// Types a new key into the sheet's key field, as the user does after selecting the old one.
void menuKeysTypeKey(CLVChangeMenuKeys &sheet, const QString &key)
{
    sheet.keyEquivalentField()->selectAll();
    QTest::keyClicks(sheet.keyEquivalentField(), key);
}

// Save moves to w, then New takes Save's factory s: clearing Save has to ask.
void menuKeysMoveSavesKeyToNew(MenuKeySets &keys)
{
    // The factory keys are s for Save and n for New. Save has to give up s first, so that New can
    // take it without a clash. The edits go straight to the sets and past the sheet, so no
    // question is asked and the caller has to sync the window.
    for (const auto &[item, key] : {std::pair{kPanelSavePath, QStringLiteral("w")},
                                    std::pair{QStringList{QStringLiteral("File"), QStringLiteral("New")}, QStringLiteral("s")}}) {
        CLVMenuRecord edit;
        edit.setMenuNames(item);
        edit.setCommandChar(key);
        edit.setCommandKeyMask(kMenuRecordCommandMask);
        keys.applyMenuChangesWithMenuRecord(edit);
    }
}

QString panelShownCommand(CLVMenuKeysPanel &panel, const QStringList &path)
{
    CLVMenuRecord probe;
    probe.setMenuNames(path);
    // The text is read through the outline's own model and not from the record, so the checks
    // cover what the user sees. The record must come from the merged set, the one the model can
    // turn into an index. An item without a key reads as an empty string.
    const MenuRecordPtr record = panel.menuKeys().merged()->menuRecordMatchingMenuRecord(probe);
    const QModelIndex index = panel.dataSource()->indexOfRecord(record.get(), CLVDataSourceMenuKeys::CommandColumn);
    return index.data().toString();
}

TEST(MenuKeysPanel, OutlineGreysFixedItemsAndShowsChangesInBold)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    CLVDataSourceMenuKeys &source = *rig.panel->dataSource();
    ASSERT_EQ(source.rowCount(), 4);
    EXPECT_EQ(source.index(0, 0).data().toString(), QStringLiteral("Velloran"));
    EXPECT_EQ(panelShownCommand(*rig.panel, kPanelSavePath), QStringLiteral("Ctrl+S"));

    // Separators and fixed items cannot be selected, so neither changed nor cleared.
    EXPECT_FALSE(rig.panel->selectRecordWithPath({QStringLiteral("Window"), QStringLiteral("Minimize")}));
    EXPECT_FALSE(rig.panel->selectRecordWithPath({QStringLiteral("File"), QStringLiteral("------")}));
    // Window is the fourth top-level row and Minimize its first child. Besides being unselectable,
    // the item must supply a foreground colour, which is how it is greyed.
    const QModelIndex minimize = source.index(0, 0, source.index(3, 0));
    EXPECT_FALSE(source.flags(minimize) & Qt::ItemIsSelectable);
    EXPECT_TRUE(minimize.data(Qt::ForegroundRole).isValid());

    ASSERT_TRUE(rig.panel->selectRecordWithPath(kPanelSavePath));
    EXPECT_TRUE(rig.panel->changeButton()->isEnabled());
    // Clear needs a user change on the selected item and Save needs a user set, so both start
    // disabled although Change is already enabled.
    EXPECT_FALSE(rig.panel->clearButton()->isEnabled());
    EXPECT_FALSE(rig.panel->saveButton()->isEnabled());
    const QModelIndexList selected = rig.panel->outlineView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(rig.panel->selectedRecord()->menuNames(), kPanelSavePath);
    EXPECT_FALSE(selected.constFirst().data(Qt::FontRole).value<QFont>().bold());

    ASSERT_TRUE(rig.changeKey(kPanelSavePath, QStringLiteral("w")));
    EXPECT_TRUE(rig.panel->selectRecordWithPath(kPanelSavePath));
    const QModelIndex changed = rig.panel->outlineView()->selectionModel()->selectedRows().constFirst();
    EXPECT_TRUE(changed.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(rig.panel->clearButton()->isEnabled());
    EXPECT_TRUE(rig.panel->saveButton()->isEnabled());
    EXPECT_TRUE(rig.panel->resetAllButton()->isEnabled());
}

TEST(MenuKeysPanel, GivingSaveOpensKeyReplacesItAfterAsking)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    QAction *open = rig.menus.item(9201002);
    QAction *save = rig.menus.item(8202002);

    // Cancel first: nothing changes, nothing is stored.
    rig.presenter.replace = false;
    CLVChangeMenuKeys *sheet = rig.changeItem(kPanelSavePath);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->fullPathField()->text(), QStringLiteral(":File:Save:"));
    // The record holds a lowercase s. The field draws it as a capital, as the menus do, and this
    // does not imply Shift. The Change button stays disabled until something in the sheet is
    // edited.
    EXPECT_EQ(sheet->keyEquivalentField()->text(), QStringLiteral("S"));
    EXPECT_FALSE(sheet->changeButton()->isEnabled());
    menuKeysTypeKey(*sheet, QStringLiteral("o"));
    EXPECT_TRUE(sheet->changeButton()->isEnabled());
    QTest::mouseClick(sheet->changeButton(), Qt::LeftButton);
    ASSERT_EQ(rig.presenter.questions.size(), 1);
    EXPECT_EQ(rig.presenter.questions[0],
              QStringLiteral("Another Menu ( :File:Open…:  ) is using this command key combination: Ctrl+O ."));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(sheet->menuRecord()) << "the working copy is released when the sheet ends";
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_FALSE(rig.menus.keys->user());
    EXPECT_TRUE(MenuKeysRig::storedUserKeys().isNone());

    rig.presenter.replace = true;
    // The sheet is asked for again, since the refusal closed it and released its record.
    sheet = rig.changeItem(kPanelSavePath);
    menuKeysTypeKey(*sheet, QStringLiteral("o"));
    QTest::mouseClick(sheet->changeButton(), Qt::LeftButton);
    EXPECT_EQ(rig.presenter.questions.size(), 2);
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_TRUE(open->shortcut().isEmpty());
    EXPECT_EQ(panelShownCommand(*rig.panel, kPanelOpenPath), QString());
    EXPECT_EQ(panelShownCommand(*rig.panel, kPanelSavePath), QStringLiteral("Ctrl+O"));

    // Both changes are written at once.
    const PlistArray stored = MenuKeysRig::storedUserKeys().toDictionary().value(u"MenuRecords").toArray();
    // Losing its key makes Open… differ from the factory just as much as Save does, so it needs a
    // record of its own. Without that record the next launch would give Ctrl+O to both items.
    ASSERT_EQ(stored.count(), 2);
    QStringList storedItems;
    for (const PlistValue &record : stored)
        storedItems << record.toDictionary().value(u"MenuNames").toArray().at(1).toString();
    storedItems.sort();
    EXPECT_EQ(storedItems, (QStringList{QStringLiteral("Open…"), QStringLiteral("Save")}));
}

TEST(MenuKeysPanel, TheKeyFieldReadsFunctionKeysLettersAndShift)
{
    // On a record without a mask, a letter brings Command with it and a function key brings
    // nothing. So F12 entered whole leaves the mask at 0, while f3 typed key by key ends with
    // Command: the f is first read as a letter, then the 3 turns it into F3, which is 0xF703 + 3 =
    // 0xF706.
    const struct {
        const char *name;
        QString typed;
        bool keystrokes; // typed key by key, else entered whole with Return
        bool shift;
        QString key;
        std::uint64_t mask;
        QString shown;
    } rows[] = {
        {"F12 entered whole is a function key; the mask stays", QStringLiteral("F12"), false, false,
         QString(QChar(0xF70F)), 0, QStringLiteral("F12")},
        {"f3 typed: the f gave Command first, the function key keeps it", QStringLiteral("f3"), true, false,
         QString(QChar(0xF706)), kMenuRecordCommandMask, QStringLiteral("Ctrl+F3")},
        {"F35 is the letter f with Command", QStringLiteral("F35"), false, false, QStringLiteral("f"),
         kMenuRecordCommandMask, QStringLiteral("Ctrl+F")},
        {"F35 with Shift is a capital F", QStringLiteral("F35"), false, true, QStringLiteral("F"),
         kMenuRecordCommandMask, QStringLiteral("Ctrl+Shift+F")},
        {"s with Shift is stored as S", QStringLiteral("s"), true, true, QStringLiteral("S"), kMenuRecordCommandMask,
         QStringLiteral("Ctrl+Shift+S")},
        {"only the first character counts", QStringLiteral("xy"), false, false, QStringLiteral("x"),
         kMenuRecordCommandMask, QStringLiteral("Ctrl+X")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MenuKeysPanelRig rig;
        ASSERT_TRUE(rig.menus.mainMenu);
        // About has no key and no mask: the defaults apply.
        CLVChangeMenuKeys *sheet = rig.changeItem({QStringLiteral("Velloran"), QStringLiteral("About Velloran")});
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->keyEquivalentField()->text().isEmpty());
        // setChecked emits toggled but not clicked. The box is therefore set here and its handler
        // called by hand further down, once there is a key for Shift to act on.
        if (row.shift)
            sheet->shiftButton()->setChecked(true);
        if (row.keystrokes) {
            QTest::keyClicks(sheet->keyEquivalentField(), row.typed);
        } else {
            // setText does not emit textEdited, so the text is read as a whole when Return is
            // pressed. Typing, by contrast, runs the field's rules after each character.
            sheet->keyEquivalentField()->setText(row.typed);
            QTest::keyClick(sheet->keyEquivalentField(), Qt::Key_Return);
        }
        if (row.shift)
            sheet->shiftChangeMenuKeysButton();
        // The working copy is checked before the Change click, because that click ends the sheet
        // and releases the copy.
        EXPECT_EQ(sheet->menuRecord()->commandChar(), row.key);
        EXPECT_EQ(sheet->menuRecord()->commandKeyMask(), row.mask);
        EXPECT_EQ(sheet->menuRecord()->commandKeyDisplayString(), row.shown);
        QTest::mouseClick(sheet->changeButton(), Qt::LeftButton);
        EXPECT_EQ(panelShownCommand(*rig.panel, {QStringLiteral("Velloran"), QStringLiteral("About Velloran")}), row.shown);
    }
}

TEST(MenuKeysPanel, TheSheetsBoxesSetTheModifiersAndASubmenuHasNoKey)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    // The item starts with Command and Option. One click takes Option off and the other puts
    // Control on, while the T stays. In Qt's terms CTRL stands for Command and META for Control,
    // hence the shortcut expected at the end.
    CLVChangeMenuKeys *sheet = rig.changeItem({QStringLiteral("View"), QStringLiteral("Hide Toolbar")});
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->commandButton()->isChecked());
    EXPECT_TRUE(sheet->alternateButton()->isChecked());
    EXPECT_FALSE(sheet->controlButton()->isChecked());
    QTest::mouseClick(sheet->alternateButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->controlButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->menuRecord()->commandKeyMask(), kMenuRecordCommandMask | kMenuRecordControlMask);
    sheet->titleField()->selectAll();
    QTest::keyClicks(sheet->titleField(), QStringLiteral("Toolbar"));
    QTest::mouseClick(sheet->changeButton(), Qt::LeftButton);
    QAction *toolbar = rig.menus.item(9701001);
    EXPECT_EQ(toolbar->text(), QStringLiteral("Toolbar"));
    EXPECT_EQ(toolbar->shortcut(), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_T));

    sheet = rig.changeItem({QStringLiteral("File"), QStringLiteral("Export")});
    ASSERT_TRUE(sheet);
    // A submenu opens its list and has no key of its own, so the key field and the boxes are off,
    // but it can still be renamed.
    EXPECT_FALSE(sheet->keyEquivalentField()->isEnabled());
    EXPECT_FALSE(sheet->commandButton()->isEnabled());
    EXPECT_TRUE(sheet->titleField()->isEnabled());
    sheet->cancelChangeMenuKeysButton();
}

TEST(MenuKeysPanel, ClearingTheOnlyChangeRemovesTheStoredKeys)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    ASSERT_TRUE(rig.changeKey(kPanelSavePath, QStringLiteral("w")));
    ASSERT_FALSE(MenuKeysRig::storedUserKeys().isNone());

    ASSERT_TRUE(rig.panel->selectRecordWithPath(kPanelSavePath));
    QTest::mouseClick(rig.panel->clearButton(), Qt::LeftButton);
    // Ctrl+S has been free since Save moved to w, so going back to it needs no question.
    EXPECT_TRUE(rig.presenter.questions.isEmpty());
    EXPECT_FALSE(rig.menus.keys->user());
    // The stored entry is removed and not left as an empty set, in step with the user set becoming
    // null.
    EXPECT_TRUE(MenuKeysRig::storedUserKeys().isNone());
    EXPECT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_FALSE(rig.panel->clearButton()->isEnabled());
}

TEST(MenuKeysPanel, ClearingAskWhenAnotherItemNowUsesTheFactoryKey)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    menuKeysMoveSavesKeyToNew(*rig.menus.keys);
    rig.menus.keys->storeUser();
    // The window did not make these changes itself, so its outline and buttons have to be brought
    // up to date before an item is selected.
    rig.panel->syncMenuKeysPanel();
    ASSERT_TRUE(rig.panel->selectRecordWithPath(kPanelSavePath));
    rig.presenter.replace = true;
    // Save's factory key is s, which New now holds through a user change of its own. Agreeing
    // clears both: Save returns to s, New gives it up and returns to its factory n, and with no
    // record left the user set goes too.
    rig.panel->clearMenuKeysAction();
    ASSERT_EQ(rig.presenter.questions.size(), 1);
    EXPECT_EQ(rig.presenter.questions[0],
              QStringLiteral("Another Menu ( :File:New:  ) is using the Factory command key combination: Ctrl+S ."));
    EXPECT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(rig.menus.item(9201001)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_FALSE(rig.menus.keys->user());
    EXPECT_TRUE(MenuKeysRig::storedUserKeys().isNone());
}

TEST(MenuKeysPanel, AQuestionAnsweredAfterTheSetsWereRebuiltActsOnTheCurrentOnes)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    menuKeysMoveSavesKeyToNew(*rig.menus.keys);
    rig.panel->syncMenuKeysPanel();
    ASSERT_TRUE(rig.panel->selectRecordWithPath(kPanelSavePath));
    rig.presenter.defer = true;
    rig.panel->clearMenuKeysAction();
    // The action has returned with the question still open, so the changes checked further down
    // can come from the late answer alone.
    ASSERT_TRUE(rig.presenter.pending);

    // A submenu refilled meanwhile: the merged set the question saw is replaced.
    std::weak_ptr<CLVMenuKeys> asked = rig.menus.keys->merged();
    rig.menus.keys->reapply();
    // The expired pointer proves that neither the window nor the waiting answer keeps the old set
    // alive. The answer must therefore look its records up again in the current sets; a plain
    // pointer remembered from the time of the question would dangle.
    EXPECT_TRUE(asked.expired());
    EXPECT_EQ(rig.panel->dataSource()->rowCount(), 4);
    rig.presenter.pending(true);
    EXPECT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(rig.menus.item(9201001)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_FALSE(rig.menus.keys->user());
}

TEST(MenuKeysPanel, ResetAllBringsBackEveryFactoryKey)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    // One item lies directly in File and the other in its Export submenu, so a reset that stopped
    // at the first level would be caught.
    for (const QStringList &path : {kPanelSavePath, QStringList{QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("PDF…")}}) {
        CLVChangeMenuKeys *sheet = rig.changeItem(path);
        ASSERT_TRUE(sheet);
        menuKeysTypeKey(*sheet, QStringLiteral("j"));
        sheet->titleField()->setText(QStringLiteral("Renamed"));
        // The title was set from code, which does not raise the signal of a user's edit, so the
        // field's action is called directly.
        sheet->titleChangeMenuKeysTextAction();
        rig.presenter.replace = true;
        QTest::mouseClick(sheet->changeButton(), Qt::LeftButton);
    }
    ASSERT_EQ(rig.menus.item(8202101)->text(), QStringLiteral("Renamed"));
    QTest::mouseClick(rig.panel->resetAllButton(), Qt::LeftButton);
    EXPECT_FALSE(rig.menus.keys->user());
    EXPECT_TRUE(MenuKeysRig::storedUserKeys().isNone());
    EXPECT_EQ(rig.menus.item(8202002)->text(), QStringLiteral("Save"));
    EXPECT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(rig.menus.item(8202101)->text(), QStringLiteral("PDF…"));
    EXPECT_EQ(rig.menus.item(8202101)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    EXPECT_FALSE(rig.panel->resetAllButton()->isEnabled());
}

// The file panels start at the pair the window was handed, then at the file it last wrote, which
// it tells the program.
TEST(MenuKeysPanel, TheFilePanelsStartWhereTheyWereHandedAndTellTheFileUsed)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A user set, so that there is something to save.
    ASSERT_TRUE(rig.changeKey(kPanelSavePath, QStringLiteral("w")));
    QStringList told;
    // Listens to this window alone. The address of told doubles as the observer's identity and is
    // what removes it again at the end; that has to happen while told still exists, since the
    // callback writes to it by reference.
    NotificationCenter::defaultCenter().addObserver(
        [&told](const Notification &notification) {
            told << notification.userInfo.value(QString::fromLatin1(kMenuKeysFolderKey)).toString()
                 << notification.userInfo.value(QString::fromLatin1(kMenuKeysFileNameKey)).toString();
        },
        QString::fromLatin1(kMenuKeysFileRememberedNotification), rig.panel.get(), &told);
    rig.panel->rememberFiles(QStringLiteral("/remembered"), QStringLiteral("old.json"));
    rig.chosenFile = folder.filePath(QStringLiteral("keys.json"));
    rig.panel->saveMenuKeysAction();
    // The first save still opens at the pair handed over, and the file it writes then takes that
    // pair's place. The single pair in told also shows that rememberFiles, called with the
    // observer already in place, announces nothing itself.
    EXPECT_EQ(rig.askedAt, std::pair(QStringLiteral("/remembered"), QStringLiteral("old.json")));
    EXPECT_EQ(told, (QStringList{QFileInfo(folder.path()).absoluteFilePath(), QStringLiteral("keys.json")}));
    rig.panel->saveMenuKeysAction();
    EXPECT_EQ(rig.askedAt, std::pair(QFileInfo(folder.path()).absoluteFilePath(), QStringLiteral("keys.json")));
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(&told));
}

TEST(MenuKeysPanel, ChangesSaveAsJsonAndLoadFromJsonAndPropertyLists)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(rig.changeKey(kPanelSavePath, QStringLiteral("w")));
    // Taken before saving. It is what the user set and the stored defaults are compared with after
    // the JSON load, and the content of the property list written later.
    const PlistDictionary saved = rig.menus.keys->user()->propertyListRepresentation();

    // Saved under "keys.txt", written as keys.json.
    rig.chosenFile = folder.filePath(QStringLiteral("keys.txt"));
    rig.panel->saveMenuKeysAction();
    const QString json = folder.filePath(QStringLiteral("keys.json"));
    ASSERT_TRUE(QFile::exists(json));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("keys.txt"))));
    EXPECT_TRUE(CLVFileChecker_MenuKeys().panelShouldEnableURL(json));

    // A folder that is not there: the failure is shown, not passed over.
    rig.chosenFile = folder.filePath(QStringLiteral("missing/keys.json"));
    rig.panel->saveMenuKeysAction();
    ASSERT_EQ(rig.alerts.size(), 1);
    EXPECT_FALSE(rig.alerts[0].isEmpty());

    // The factory keys are brought back first; otherwise the checks after loading would pass even
    // if the load did nothing.
    rig.panel->resetAllMenuKeysAction();
    ASSERT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    rig.chosenFile = json;
    rig.panel->loadMenuKeysAction();
    EXPECT_EQ(rig.beeps, 0);
    ASSERT_TRUE(rig.menus.keys->user());
    EXPECT_EQ(rig.menus.keys->user()->propertyListRepresentation(), saved);
    EXPECT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    // Loading a file also stores its keys, so they are there at the next launch.
    EXPECT_EQ(MenuKeysRig::storedUserKeys().toDictionary(), saved);

    // The same set as an XML property list.
    rig.panel->resetAllMenuKeysAction();
    const QString plist = folder.filePath(QStringLiteral("keys.plist"));
    QFile out(plist);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(plistToData(saved, PlistFormat::Xml));
    // Closing writes out what QFile still buffers, which has to happen before the load opens the
    // file by its path.
    out.close();
    EXPECT_TRUE(rig.panel->loadMenuKeysWithFile(plist));
    EXPECT_EQ(rig.menus.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_TRUE(rig.panel->saveButton()->isEnabled());
}

TEST(MenuKeysPanel, AFileThatIsNoKeySetIsRefusedAndChangesNothing)
{
    MenuKeysPanelRig rig;
    ASSERT_TRUE(rig.menus.mainMenu);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(rig.changeKey(kPanelSavePath, QStringLiteral("w")));
    const PlistDictionary kept = rig.menus.keys->user()->propertyListRepresentation();

    // A well-formed property list of another kind. The padding text keeps its size from being the
    // reason for the refusal, which leaves the missing MenuRecords.
    PlistDictionary layout;
    layout.insert(QStringLiteral("PaletteLayoutInformation"), PlistDictionary());
    layout.insert(QStringLiteral("Padding"), PlistValue::string(QStringLiteral("enough to be offered by size")));
    // The huge file is valid JSON with a MenuRecords list, so its size is what has to refuse it:
    // the filler alone has the maximum length, and the text around it adds 28 bytes, 26 before and
    // 2 after.
    const struct {
        const char *name;
        const char *file;
        QByteArray bytes;
    } rows[] = {
        {"JSON with a syntax error", "broken.json", QByteArray(R"({"MenuRecords": [ {"MenuNames": ["File", )")},
        {"a property list without MenuRecords", "layout.plist", plistToData(layout, PlistFormat::Xml)},
        {"a property list that is no dictionary", "list.plist",
         plistToData(PlistValue::string(QStringLiteral("MenuRecords and more text")), PlistFormat::Xml)},
        {"a file too large for settings", "huge.json", QByteArray(R"({"MenuRecords": [], "x": ")")
                                                            + QByteArray(CLVFileChecker::kMaximumFileSize, 'x') + "\"}"},
    };
    int expectedBeeps = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(QString::fromLatin1(row.file));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(row.bytes);
        out.close();
        EXPECT_FALSE(CLVFileChecker_MenuKeys().panelShouldEnableURL(path));
        EXPECT_FALSE(rig.panel->loadMenuKeysWithFile(path));
        EXPECT_EQ(rig.beeps, ++expectedBeeps);
        ASSERT_TRUE(rig.menus.keys->user());
        // Both the live set and the stored one are compared with the state before, so a refused
        // file may not have touched either.
        EXPECT_EQ(rig.menus.keys->user()->propertyListRepresentation(), kept);
        EXPECT_EQ(MenuKeysRig::storedUserKeys().toDictionary(), kept);
    }
    EXPECT_FALSE(rig.panel->loadMenuKeysWithFile(folder.filePath(QStringLiteral("missing.json"))));
}

TEST(MenuKeysPanel, TheStoredChangesComeBackAtTheNextLaunch)
{
    {
        MenuKeysPanelRig rig;
        ASSERT_TRUE(rig.menus.mainMenu);
        ASSERT_TRUE(rig.changeKey(kPanelSavePath, QStringLiteral("w")));
        const PlistValue stored = MenuKeysRig::storedUserKeys();
        // A new run: fresh sets and a fresh menu bar, the user defaults as written.
        rig.panel.reset();
        auto fresh = MainMenu::fromJson(QByteArray(test::kMenuKeysRigJson), nullptr);
        // These sets belong to a newly built menu and share the user defaults with the first ones,
        // so what they know of the w has to come from storage.
        MenuKeySets next(fresh.get(), &UserDefaults::standard());
        // The stored user set must be in place before loadFactory, which captures the fresh menu's
        // keys and then lays the user's over them.
        next.restoreUser();
        next.loadFactory();
        EXPECT_EQ(fresh->itemWithTag(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        // The master record still says s although the item already shows w, because the capture
        // came before the user's key was applied.
        EXPECT_EQ(next.master()->menuRecordMatchingMenuRecord(*next.user()->menuRecords()[0])->commandChar(),
                  QStringLiteral("s"));
        EXPECT_FALSE(stored.isNone());
    }
}

} // namespace
} // namespace velloran
