// View > User Tools on the offscreen platform: one item per set file that opens and closes its
// palette with a check mark, the record of the open palettes ("OpenUserToolPalettes") kept as
// they open and close and kept at quit, palettes reopened at launch where they stood, a set file
// that does not read skipped at launch without losing the sets after it, Remove > to the trash,
// and Edit > taking the palette down for the editor and putting it back.
#include "AppMainMenu.h"
#include "AppResponders.h"
#include "AppUserToolsMenu.h"

#include "application/usertools/UserToolSetFiles.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"
#include "ui/responder/ResponderChain.h"
#include "ui/usertools/CLVUserToolsWindowController.h"
#include "ui/usertools/UserToolsEditorHost.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The editor window as the sets see it: editing the named set from the moment it starts.
struct FakeEditor final : UserToolsEditorHost {
    // One string holds the fake's whole state: empty means no editor, "(new)" an unsaved new set,
    // anything else the name of the set being edited. The marker keeps a nameless new set counting
    // as an open editor.
    void newUserTools() override { edited = QStringLiteral("(new)"); }
    void editUserTools(const QString &name) override { edited = name; }
    [[nodiscard]] bool userToolsWindowOpen() const override { return !edited.isEmpty(); }
    [[nodiscard]] bool userToolsEditInProgress() const override { return !edited.isEmpty(); }
    // The marker is turned back into an empty name here, so while a new set is edited the menu
    // finds no held set to switch off.
    [[nodiscard]] QString editedUserToolsName() const override { return edited == u"(new)" ? QString() : edited; }
    void userToolsSignalTerminate() override { edited.clear(); }
    QString edited;
};

// Builds the XML property list of a set two cells across and one down. Only one cell is supplied,
// the Rectangle tool, which the tests read back as userToolAcross(0, 0).
QByteArray setFile(const QString &name, const QString &corner = QStringLiteral("{0, 0}"))
{
    PlistDictionary set;
    set.insert(QStringLiteral("NameUserTools"), PlistValue::string(name));
    set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("1")));
    set.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(corner));
    PlistDictionary tool;
    tool.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRectangle")));
    tool.insert(QStringLiteral("ToolTip"), PlistValue::string(QStringLiteral("Rectangle")));
    PlistArray cells;
    cells.append(PlistValue(tool));
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return plistToData(PlistValue(set), PlistFormat::Xml);
}

struct UserToolsMenuRig {
    UserToolsMenuRig()
    {
        // QTemporaryDir makes only the root, so the set folder below it has to be created before a
        // file can be written there.
        folder = root.filePath(QStringLiteral("UserTools"));
        QDir().mkpath(folder);
        UserToolPaletteSets::Hooks hooks;
        // The hooks read the rig's members when they are called, not now, so a test may repoint
        // folder or fill openNames after construction, as long as it does so before
        // loadUserTools(). They hold the rig's address, so a rig must stay where it was
        // constructed.
        hooks.folder = [this] { return folder; };
        hooks.alert = [this](const QString &message, const QString &) { alerts.append(message); };
        hooks.openNames = [this] { return openNames; };
        // The member stands in for the stored record: each call replaces the whole list, and a
        // test can set the list directly to play an earlier run.
        hooks.recordOpenNames = [this](const QStringList &names) { openNames = names; };
        // Any rectangle counts as visible, so where a palette reopens does not hang on the size of
        // the test platform's screen.
        hooks.onScreen = [](const QRect &) { return true; };
        sets.setHooks(hooks);
        sets.setUserToolsEditorHost(&editor);
        appResponder.addAction(QString::fromLatin1(kNewUserToolsAction), [this](QObject *) { editor.newUserTools(); });
        // The set's name travels in the item's data rather than its title, so this action must be
        // sent by a QAction.
        appResponder.addAction(QString::fromLatin1(kEditUserToolAction), [this](QObject *sender) {
            editor.editUserTools(qobject_cast<QAction *>(sender)->data().toString());
        });
        // Without a main menu the user tools menu stays uninstalled and shown() returns an empty
        // list; the first test asserts on menu() to tell that case apart.
        if (mainMenu)
            menu.install(mainMenu->menu(), appResponder);
        responders.install(ResponderChain::shared());
    }
    // Runs before the members are destroyed, so the shared chain, which outlives the rig, lets go
    // of the responders while they still exist.
    ~UserToolsMenuRig() { ResponderChain::shared().setProvider(nullptr); }

    void writeSet(const QString &name, const QByteArray &bytes) const
    {
        // userToolsFilePath gives the file the same name the tests look it up by later. A failed
        // assertion leaves only this helper, not the calling test, and the file is flushed and
        // closed on return.
        QFile file(userToolsFilePath(folder, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The items as the menu shows them when it opens: "✓" for a check mark, " (off)" disabled.
    [[nodiscard]] QStringList shown() const
    {
        QStringList titles;
        QMenu *submenu = menu.menu();
        if (!submenu)
            return titles;
        // Nothing pops up; emitting the signal by hand runs the menu's own refresh, so the actions
        // must be read after it. A checked and disabled item would read "Alpha ✓ (off)".
        Q_EMIT submenu->aboutToShow();
        for (QAction *item : submenu->actions()) {
            if (!item->isSeparator())
                titles.append(menuItemTitle(item) + (item->isChecked() ? QStringLiteral(" ✓") : QString())
                              + (item->isEnabled() ? QString() : QStringLiteral(" (off)")));
        }
        return titles;
    }
    // Chooses an item of the menu, or of its submenu under the title.
    void choose(const QString &title, const QString &inSubmenu = {}) const
    {
        (void)shown();
        for (QAction *item : menu.menu()->actions()) {
            // The same title can stand at the top and in a submenu: "Alpha" alone toggles the
            // palette, while "Alpha" under "Remove" deletes the set. It returns straight after
            // trigger(), so no item is touched once the action may have changed the menu.
            if (inSubmenu.isEmpty() && menuItemTitle(item) == title) {
                item->trigger();
                return;
            }
            if (!inSubmenu.isEmpty() && menuItemTitle(item) == inSubmenu && item->menu()) {
                // The submenu gets no aboutToShow of its own here, so its entries must already be
                // filled in when the parent menu is refreshed.
                for (QAction *entry : item->menu()->actions()) {
                    if (menuItemTitle(entry) == title) {
                        entry->trigger();
                        return;
                    }
                }
            }
        }
        ADD_FAILURE() << "no item " << title.toStdString() << " in " << inSubmenu.toStdString();
    }
    [[nodiscard]] bool paletteShows(const QString &name) const
    {
        // False covers both a hidden palette and none at all; a test that needs the difference
        // asks paletteNamed() as well.
        CLVUserToolsPanelWindowController *palette = sets.paletteNamed(name);
        return palette && palette->windowVisible();
    }

    // Declaration order matters, since members are destroyed in reverse: the menu goes before the
    // sets it refers to, the sets before the editor they point at, and the temporary folder last.
    QTemporaryDir root;
    QString folder;
    QStringList alerts;
    QStringList openNames;
    FakeEditor editor;
    UserToolPaletteSets sets;
    std::unique_ptr<AppMainMenu> mainMenu = AppMainMenu::fromBundle(nullptr);
    ActionTable appResponder;
    AppResponderChain responders{[] { return nullptr; }, appResponder};
    AppUserToolsMenu menu{sets};
};

// With no sets, Remove and Edit are absent too, not merely disabled.
const QStringList kNoItems{QStringLiteral("New...")};

} // namespace

TEST(UserToolsMenu, ItemsOpenAndCloseTheirPalettesWithCheckMarksAndTheRecordFollows)
{
    UserToolsMenuRig rig;
    ASSERT_NE(rig.menu.menu(), nullptr);
    EXPECT_EQ(rig.shown(), kNoItems) << "an empty folder offers New... only";
    rig.writeSet(QStringLiteral("Alpha"), setFile(QStringLiteral("Alpha")));
    rig.writeSet(QStringLiteral("Beta"), setFile(QStringLiteral("Beta")));
    rig.sets.loadUserTools();
    EXPECT_EQ(rig.shown(), (QStringList{"Alpha", "Beta", "New...", "Remove", "Edit"}));

    rig.choose(QStringLiteral("Alpha"));
    rig.choose(QStringLiteral("Beta"));
    EXPECT_TRUE(rig.paletteShows(QStringLiteral("Alpha")));
    EXPECT_EQ(rig.shown(), (QStringList{"Alpha ✓", "Beta ✓", "New...", "Remove", "Edit"}));
    EXPECT_EQ(rig.openNames, (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(rig.sets.openUserToolPalettes().size(), 2u);

    rig.choose(QStringLiteral("Alpha"));
    EXPECT_FALSE(rig.paletteShows(QStringLiteral("Alpha"))) << "choosing an open set's item closes its palette";
    EXPECT_EQ(rig.shown(), (QStringList{"Alpha", "Beta ✓", "New...", "Remove", "Edit"}));
    EXPECT_EQ(rig.openNames, QStringList{QStringLiteral("Beta")});
    rig.choose(QStringLiteral("Alpha"));
    EXPECT_TRUE(rig.paletteShows(QStringLiteral("Alpha")));
    // The record keeps the order of opening, not that of the menu: closing Alpha left Beta alone,
    // and reopening it put Alpha at the end.
    EXPECT_EQ(rig.openNames, (QStringList{"Beta", "Alpha"}));

    // A record of one name goes whole when any palette closes.
    rig.openNames = QStringList{QStringLiteral("Alpha")};
    // Closes the window directly instead of through its item, so the record and the check mark
    // must follow that path too. Alpha keeps its mark afterwards although the record is empty:
    // marks follow the palettes, not the record.
    rig.sets.paletteNamed(QStringLiteral("Beta"))->window()->close();
    EXPECT_TRUE(rig.openNames.isEmpty());
    EXPECT_EQ(rig.shown(), (QStringList{"Alpha ✓", "Beta", "New...", "Remove", "Edit"}));
    EXPECT_TRUE(rig.alerts.isEmpty()) << rig.alerts.join(u'\n').toStdString();
}

TEST(UserToolsMenu, PalettesOpenAtQuitStayRecordedAndReopenWhereTheyStood)
{
    QStringList recorded;
    QPoint stood;
    // Each rig deletes its own root, so the set files live in a folder that outlasts both rigs,
    // the first standing for the run that quits and the second for the next launch.
    QTemporaryDir shared;
    {
        UserToolsMenuRig rig;
        rig.folder = shared.filePath(QStringLiteral("UserTools"));
        QDir().mkpath(rig.folder);
        // A corner away from the default {0, 0}, so that a palette reopened at the default place
        // would not pass for one put back.
        rig.writeSet(QStringLiteral("Alpha"), setFile(QStringLiteral("Alpha"), QStringLiteral("{150, 170}")));
        rig.writeSet(QStringLiteral("Beta"), setFile(QStringLiteral("Beta")));
        rig.sets.loadUserTools();
        rig.choose(QStringLiteral("Alpha"));
        rig.choose(QStringLiteral("Beta"));
        stood = rig.sets.paletteNamed(QStringLiteral("Alpha"))->window()->pos();
        // Must come before the windows close: from here on closing no longer takes names off the
        // record, as it does in the test above.
        rig.sets.userToolsSignalTerminate();
        rig.sets.paletteNamed(QStringLiteral("Alpha"))->window()->close();
        rig.sets.paletteNamed(QStringLiteral("Beta"))->window()->close();
        recorded = rig.openNames;
    }
    EXPECT_EQ(recorded, (QStringList{"Alpha", "Beta"})) << "closing at quit does not count";

    UserToolsMenuRig next;
    next.folder = shared.filePath(QStringLiteral("UserTools"));
    next.openNames = recorded;
    next.openNames.append(QStringLiteral("Gone"));
    // Nothing is chosen from the menu in this run; loading alone reopens the palettes, so the
    // record has to be in place first.
    next.sets.loadUserTools();
    EXPECT_TRUE(next.paletteShows(QStringLiteral("Alpha")));
    EXPECT_TRUE(next.paletteShows(QStringLiteral("Beta")));
    EXPECT_EQ(next.sets.paletteNamed(QStringLiteral("Alpha"))->window()->pos(), stood);
    EXPECT_EQ(next.sets.openUserToolPalettes().size(), 2u);
    EXPECT_EQ(next.openNames, (QStringList{"Alpha", "Beta", "Gone"})) << "a name without a set opens nothing and stays";
    EXPECT_EQ(next.shown(), (QStringList{"Alpha ✓", "Beta ✓", "New...", "Remove", "Edit"}));
}

// The fault mended: a set file that did not parse ended the loading, so the sets after it
// vanished although their files stayed listed.
TEST(UserToolsMenu, ASetFileThatDoesNotReadIsSkippedAtLaunchAndTheSetsAfterItReopen)
{
    UserToolsMenuRig rig;
    QByteArray noise(3000, '\0');
    // A constant seed gives the same bytes in every run, so the file fails to read the same way
    // each time and can be compared at the end.
    QRandomGenerator generator(174);
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    rig.writeSet(QStringLiteral("Alpha"), setFile(QStringLiteral("Alpha")));
    // The name falls between the other two, so a loader that stopped at this file would never
    // reach Charlie.
    rig.writeSet(QStringLiteral("Bad"), noise);
    rig.writeSet(QStringLiteral("Charlie"), setFile(QStringLiteral("Charlie")));
    rig.openNames = QStringList{QStringLiteral("Charlie")};
    rig.sets.loadUserTools();
    ASSERT_EQ(rig.sets.userToolSets().size(), 2u);
    EXPECT_EQ(rig.sets.userToolSets()[1]->nameUserTools(), QStringLiteral("Charlie"));
    EXPECT_TRUE(rig.paletteShows(QStringLiteral("Charlie")));
    EXPECT_TRUE(rig.alerts.isEmpty()) << "launching says nothing of it";
    // The unread file still has its item in the menu; if it had none, choose() would report a
    // failure here.
    rig.choose(QStringLiteral("Bad"));
    EXPECT_EQ(rig.alerts.size(), 1) << "choosing it says why it does not open";
    QFile bad(userToolsFilePath(rig.folder, QStringLiteral("Bad")));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    // Neither loading nor choosing the unreadable file may rewrite it.
    EXPECT_EQ(bad.readAll(), noise);
}

TEST(UserToolsMenu, RemoveMovesTheFileToTheTrashAndClosesItsPalette)
{
    UserToolsMenuRig rig;
    rig.writeSet(QStringLiteral("Alpha"), setFile(QStringLiteral("Alpha")));
    rig.writeSet(QStringLiteral("Beta"), setFile(QStringLiteral("Beta")));
    rig.sets.loadUserTools();
    rig.choose(QStringLiteral("Alpha"));
    rig.choose(QStringLiteral("Alpha"), QStringLiteral("Remove"));
    EXPECT_FALSE(rig.paletteShows(QStringLiteral("Alpha")));
    EXPECT_EQ(rig.sets.paletteNamed(QStringLiteral("Alpha")), nullptr);
    EXPECT_FALSE(QFile::exists(userToolsFilePath(rig.folder, QStringLiteral("Alpha"))));
    // The trash is looked for below XDG_DATA_HOME, so the variable has to be set for the run. The
    // wildcard also accepts a file the trash renamed because Alpha.plist was already taken.
    const QString trash = QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).filePath(QStringLiteral("Trash/files"));
    EXPECT_FALSE(QDir(trash).entryList({QStringLiteral("Alpha*.plist")}, QDir::Files).isEmpty());
    EXPECT_EQ(rig.shown(), (QStringList{"Beta", "New...", "Remove", "Edit"}));
    ASSERT_EQ(rig.sets.userToolSets().size(), 1u);
    EXPECT_TRUE(rig.openNames.isEmpty());
}

// The editor edits a copy; the set it saves replaces the one held, and the palette, made anew,
// shows it.
TEST(UserToolsMenu, WhileASetIsEditedItsItemsAreOffAndTheSavedSetIsTheOneItsPaletteShows)
{
    UserToolsMenuRig rig;
    rig.writeSet(QStringLiteral("Alpha"), setFile(QStringLiteral("Alpha")));
    rig.writeSet(QStringLiteral("Beta"), setFile(QStringLiteral("Beta")));
    rig.sets.loadUserTools();
    rig.choose(QStringLiteral("Alpha"));
    rig.choose(QStringLiteral("Alpha"), QStringLiteral("Edit"));
    EXPECT_EQ(rig.editor.edited, QStringLiteral("Alpha"));
    EXPECT_TRUE(rig.sets.userToolsWindowOpen()) << "the tool palettes let their tools be dragged";
    // The fake editor only notes the name, so the test takes the palette down itself. Afterwards
    // just the edited set's own item is off; Beta can still be opened, while New..., Remove and
    // Edit wait for the edit to end.
    rig.sets.forgetPalette(QStringLiteral("Alpha"));
    EXPECT_FALSE(rig.paletteShows(QStringLiteral("Alpha")));
    EXPECT_EQ(rig.shown(), (QStringList{"Alpha (off)", "Beta", "New... (off)", "Remove (off)", "Edit (off)"}));

    std::optional<CLVUserTools> copy = rig.sets.userToolsNamed(QStringLiteral("Alpha"));
    ASSERT_TRUE(copy);
    copy->loadToolTip(QStringLiteral("changed"), 0);
    EXPECT_EQ(rig.sets.userToolSets()[0]->userToolAcross(0, 0)->toolTipUserTool(), QStringLiteral("Rectangle"))
        << "the copy leaves the held set alone until it is saved";
    copy->setNameUserTools(QStringLiteral("Gamma"));
    // The second argument is the name the set had before the edit. It tells which held set and
    // which file to replace, so Gamma takes Alpha's place, the count stays two and Alpha's file
    // goes.
    ASSERT_TRUE(rig.sets.writeUserTools(*copy, QStringLiteral("Alpha")));
    // Ends the edit before the palette is opened again; while edited is set, the fake goes on
    // reporting an edit in progress.
    rig.editor.edited.clear();
    rig.sets.openUserToolsPanelWithName(QStringLiteral("Gamma"));

    EXPECT_EQ(rig.sets.userToolSets()[0]->nameUserTools(), QStringLiteral("Gamma")) << "in the renamed set's place";
    EXPECT_EQ(rig.sets.userToolSets().size(), 2u);
    EXPECT_FALSE(QFile::exists(userToolsFilePath(rig.folder, QStringLiteral("Alpha"))));
    CLVUserToolsPanelWindowController *gamma = rig.sets.paletteNamed(QStringLiteral("Gamma"));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->userTools().userToolAcross(0, 0)->toolTipUserTool(), QStringLiteral("changed"));
    // The menu lists Gamma after Beta although Gamma comes first among the held sets, so a
    // position in one says nothing of the other.
    EXPECT_EQ(rig.shown(), (QStringList{"Beta", "Gamma ✓", "New...", "Remove", "Edit"}));

    rig.choose(QStringLiteral("New..."));
    EXPECT_EQ(rig.editor.edited, QStringLiteral("(new)"));
    EXPECT_EQ(rig.sets.newUserToolsName(), QStringLiteral("User Tools 1"));
    // A new set has no name yet, so no set's item is switched off, only the three commands.
    EXPECT_EQ(rig.shown(), (QStringList{"Beta", "Gamma ✓", "New... (off)", "Remove (off)", "Edit (off)"}));
}

// While the editor is the active window, Edit > Undo and Redo act on its edits; they never reach
// what stands behind it in the chain.
TEST(UserToolsMenu, WhileTheEditorIsActiveUndoAndRedoActOnItsEdits)
{
    UserToolsMenuRig rig;
    int behind = 0;
    rig.appResponder.addAction(QStringLiteral("undo:"), [&behind](QObject *) { ++behind; });
    // A chain of the test's own, with the rig's responders installed in it, so the requests below
    // do not go through the shared one.
    ResponderChain chain;
    rig.responders.install(chain);
    UserToolsEditorServices services;
    services.folder = [&rig] { return rig.folder; };
    CLVUserToolsWindowController editor(std::move(services));
    ASSERT_TRUE(editor.newUserTools());
    editor.addUserToolAction(3587);
    ASSERT_NE(editor.targetUserTools()->userToolAcross(0, 0), nullptr);
    editor.activateWindow();
    // The chain turns to the editor only while its window is active, and activation arrives later
    // through the event loop, so it has to be waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));

    QAction undo;
    setMenuItemAction(&undo, QStringLiteral("undo:"));
    EXPECT_TRUE(chain.validateMenuItem(&undo));
    // Validation also rewrites the item's title to name the edit that would be undone.
    EXPECT_EQ(menuItemTitle(&undo), QStringLiteral("Undo Add Tool"));
    ASSERT_TRUE(chain.sendAction(QStringLiteral("undo:"), &undo));
    EXPECT_EQ(editor.targetUserTools()->userToolAcross(0, 0), nullptr);
    EXPECT_EQ(behind, 0);
    // The single edit is already undone. The item goes off even though an "undo:" action stands
    // behind, because the active editor's answer is the one that counts.
    EXPECT_FALSE(chain.validateMenuItem(&undo)) << "nothing more to undo in the editor";
    ASSERT_TRUE(chain.sendAction(QStringLiteral("redo:"), nullptr));
    EXPECT_NE(editor.targetUserTools()->userToolAcross(0, 0), nullptr);

    // Another window in front: the editor is asked no more.
    editor.hide();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // With the editor hidden and another window active, the same request reaches the action
    // behind, and the counter goes from 0 to 1.
    chain.sendAction(QStringLiteral("undo:"), nullptr);
    EXPECT_EQ(behind, 1);
    EXPECT_NE(editor.targetUserTools(), nullptr);
    editor.userToolsSignalTerminate();
}

} // namespace velloran
