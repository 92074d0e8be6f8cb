// The menu keys' model: capturing the menu bar, the key display, the stored form, matching keys,
// committing user changes, program retitles and applying a set to the menu bar.
#include "MenuKeysRig.h"

#include "platform/PropertyList.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/CLVMenuRecord.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuKeysRig;

// Finds a record by its path through a throwaway record that carries nothing but the names. A null
// set and an unknown path both give null, so a caller can test for presence with a plain truth
// check.
MenuRecordPtr menuKeysRecordAt(const MenuKeysPtr &keys, const QStringList &path)
{
    CLVMenuRecord probe;
    probe.setMenuNames(path);
    return keys ? keys->menuRecordMatchingMenuRecord(probe) : nullptr;
}

// Builds the edit a user would commit: the path finds the item, the key and mask are its new
// values. Without a title argument the user title stays unset, which makes it a change of key
// alone.
MenuRecordPtr menuKeysEdit(const QStringList &path, const QString &key, std::uint64_t mask,
                           std::optional<QString> title = std::nullopt)
{
    auto edited = std::make_shared<CLVMenuRecord>();
    edited->setMenuNames(path);
    edited->setCommandChar(key);
    edited->setCommandKeyMask(mask);
    edited->setMenuName(std::move(title));
    return edited;
}

const QStringList kMenuKeysSavePath{QStringLiteral("File"), QStringLiteral("Save")};

TEST(MenuKeysModel, CaptureRecordsTheMenuBarWithoutTheWindowList)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu) << rig.error.toStdString();
    // The two drawings are added without a tag, and before loadFactory, because the capture reads
    // the menu bar as it stands at that call.
    QMenu *window = rig.mainMenu->topLevelMenuWithTag(800000);
    window->addAction(QStringLiteral("Drawing 1"));
    window->addAction(QStringLiteral("Drawing 2"));

    rig.keys->loadFactory();
    const MenuKeysPtr master = rig.keys->master();
    ASSERT_TRUE(master);
    // Asserted rather than expected, since positions 0 and 3 are read below. The records follow
    // the order of the menu bar: application, File, View, Window.
    ASSERT_EQ(master->menuRecords().size(), 4u);

    // The untitled application menu is recorded under the application's name; its separator
    // is recorded and may not change.
    const CLVMenuRecord &application = *master->menuRecords()[0];
    EXPECT_EQ(application.menuNames(), QStringList{QStringLiteral("Velloran")});
    ASSERT_EQ(application.childrenMenuRecords().size(), 3u);
    // A path starts with the name of the menu, so the menu's own record has one name and its child
    // has two. A separator has no title to record and is named by six dashes.
    const CLVMenuRecord &separator = *application.childrenMenuRecords()[1];
    EXPECT_EQ(separator.menuNames(), (QStringList{QStringLiteral("Velloran"), QStringLiteral("------")}));
    EXPECT_FALSE(separator.changeAllowed());

    // The window list and the Window menu's untagged separator are not captured.
    const CLVMenuRecord &windowRecord = *master->menuRecords()[3];
    QStringList windowItems;
    for (const MenuRecordPtr &child : windowRecord.childrenMenuRecords())
        windowItems << child->menuNames().constLast();
    EXPECT_EQ(windowItems, (QStringList{QStringLiteral("Minimize"), QStringLiteral("Zoom")}));
    EXPECT_FALSE(windowRecord.childrenMenuRecords()[0]->changeAllowed()) << "801000 is fixed";
    EXPECT_TRUE(windowRecord.childrenMenuRecords()[1]->changeAllowed());

    // A skipped submenu keeps its key and loses its list; an ordinary one is descended.
    const MenuRecordPtr recent = menuKeysRecordAt(master, {QStringLiteral("File"), QStringLiteral("Open Recent")});
    ASSERT_TRUE(recent);
    EXPECT_FALSE(recent->hasChildren());
    EXPECT_EQ(recent->commandChar(), QStringLiteral("r"));
    EXPECT_FALSE(recent->changeAllowed());
    const MenuRecordPtr pdf =
        menuKeysRecordAt(master, {QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("PDF…")});
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->commandKeyMask(), kMenuRecordCommandMask | kMenuRecordAlternateMask);
    EXPECT_FALSE(menuKeysRecordAt(master, {QStringLiteral("File"), QStringLiteral("Export")})->commandChar());
    EXPECT_FALSE(menuKeysRecordAt(master, {QStringLiteral("View"), QStringLiteral("Palette Layouts")})->changeAllowed());
}

TEST(MenuKeysModel, KeysShowAsTheMenusShowThem)
{
    // The expected text is optional: no value means the key cannot be drawn, an empty string means
    // there is no key to draw. Function keys are single characters counted from 0xF703, so 0xF708
    // is F5, 0xF70F is F12 and 0xF726 is F35.
    const struct {
        const char *name;
        QString key;
        std::uint64_t mask;
        std::optional<QString> shown;
    } rows[] = {
        {"lowercase letter with Command", QStringLiteral("a"), kMenuRecordCommandMask, QStringLiteral("Ctrl+A")},
        {"capital letter adds Shift", QStringLiteral("A"), kMenuRecordCommandMask, QStringLiteral("Ctrl+Shift+A")},
        {"Command, Option, Control as the menus show them", QStringLiteral("x"),
         kMenuRecordControlMask | kMenuRecordAlternateMask | kMenuRecordCommandMask, QStringLiteral("Meta+Ctrl+Alt+X")},
        {"function key without flags", QString(QChar(0xF708)), 0, QStringLiteral("F5")},
        {"function key with Option", QString(QChar(0xF70F)), kMenuRecordAlternateMask, QStringLiteral("Alt+F12")},
        {"F35 is the last name", QString(QChar(0xF726)), 0, QStringLiteral("F35")},
        {"a digit stays a digit", QStringLiteral("3"), kMenuRecordCommandMask, QStringLiteral("Ctrl+3")},
        {"Command and Option are Ctrl and Alt", QStringLiteral("d"), kMenuRecordAlternateMask, QStringLiteral("Alt+D")},
        {"the full-screen key is F11", QStringLiteral("f"), kMenuRecordCommandMask | kMenuRecordControlMask,
         QStringLiteral("F11")},
        {"no glyph for a numeric-pad key", QStringLiteral("1"), kMenuRecordNumericPadMask, std::nullopt},
        {"no key shows nothing", QString(), kMenuRecordCommandMask, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMenuRecord record;
        // An empty key in the table leaves the command character unset instead of setting an empty
        // string, so the last row tests a mask without a key.
        if (!row.key.isEmpty())
            record.setCommandChar(row.key);
        record.setCommandKeyMask(row.mask);
        EXPECT_EQ(record.commandKeyDisplayString(), row.shown);
    }
    // Without names the path is a single colon. Each name then adds itself and a closing colon, so
    // three names give four colons.
    CLVMenuRecord record;
    EXPECT_EQ(record.fullPathDisplayString(), QStringLiteral(":"));
    record.setMenuNames({QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("PDF…")});
    EXPECT_EQ(record.fullPathDisplayString(), QStringLiteral(":File:Export:PDF…:"));
}

TEST(MenuKeysModel, StoredFormReadsAFlagByItsPresenceAndWritesOnlyWhatDiffers)
{
    // Both flags carry values that would read as off, the text "NO" and a false boolean. They must
    // still switch their bits on, because the reader asks whether the entry is there and not what
    // it holds.
    PlistDictionary stored;
    PlistArray path;
    path.append(PlistValue::string(QStringLiteral("File")));
    path.append(PlistValue::string(QStringLiteral("Save")));
    stored.insert(QStringLiteral("MenuNames"), path);
    stored.insert(QStringLiteral("CommandKey"), PlistValue::string(QStringLiteral("d")));
    stored.insert(QStringLiteral("Control"), PlistValue::string(QStringLiteral("NO")));
    stored.insert(QStringLiteral("HelpKey"), PlistValue::boolean(false));
    stored.insert(QStringLiteral("UserMenuString"), PlistValue::string(QStringLiteral("Store")));

    CLVMenuRecord record;
    // Command and Option are set beforehand and have no entry in the dictionary. They must be gone
    // after the load, which shows that the mask is rebuilt and not added to.
    record.setCommandKeyMask(kMenuRecordCommandMask | kMenuRecordAlternateMask);
    record.loadPropertyListRepresentation(stored);
    EXPECT_EQ(record.menuNames(), kMenuKeysSavePath);
    EXPECT_EQ(record.commandChar(), QStringLiteral("d"));
    // The mask is replaced, and "NO" still sets the flag.
    EXPECT_EQ(record.commandKeyMask(), kMenuRecordControlMask | kMenuRecordHelpMask);
    EXPECT_EQ(record.menuName(), QStringLiteral("Store"));

    // A set bit is written as "YES" however it was stored before, and a clear bit is left out.
    // Writing "NO" for it would turn it on at the next load.
    const PlistDictionary written = record.propertyListRepresentation();
    EXPECT_EQ(written.value(u"Control").toString(), QStringLiteral("YES"));
    EXPECT_EQ(written.value(u"HelpKey").toString(), QStringLiteral("YES"));
    EXPECT_FALSE(written.contains(u"Command"));
    EXPECT_EQ(written.value(u"UserMenuString").toString(), QStringLiteral("Store"));
    // A user title equal to the path's own is not written; nor is a missing key.
    record.setMenuName(QStringLiteral("Save"));
    record.setCommandChar(std::nullopt);
    EXPECT_FALSE(record.propertyListRepresentation().contains(u"UserMenuString"));
    EXPECT_FALSE(record.propertyListRepresentation().contains(u"CommandKey"));

    // A set reads one record per dictionary; anything else in the list, or a dictionary
    // without "MenuRecords", adds nothing.
    PlistArray records;
    records.append(stored);
    records.append(PlistValue::string(QStringLiteral("stray")));
    PlistDictionary set;
    set.insert(QStringLiteral("MenuRecords"), records);
    CLVMenuKeys keys;
    keys.loadPropertyListRepresentation(set);
    // The count of one below shows that this empty dictionary neither adds a record nor removes
    // the one already read, and that the stray string was passed over.
    keys.loadPropertyListRepresentation(PlistDictionary());
    ASSERT_EQ(keys.menuRecords().size(), 1u);
    EXPECT_EQ(keys.propertyListRepresentation().value(u"MenuRecords").toArray().at(0).toDictionary(),
              keys.menuRecords()[0]->propertyListRepresentation());
}

TEST(MenuKeysModel, OnlyTheSameKeyAndMaskUnderAnotherPathMatches)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.keys->loadFactory();
    // No user set was given, so the merged set holds the factory keys: the rows search among
    // Ctrl+O for Open… and Ctrl+Alt+E for PDF….
    const MenuKeysPtr merged = rig.keys->merged();
    // A null title means that no record may match. The path in a row is the item that asks, which
    // must not be reported as a conflict with itself.
    const struct {
        const char *name;
        QStringList path;
        QString key;
        std::uint64_t mask;
        const char *matched;
    } rows[] = {
        {"Open's key", kMenuKeysSavePath, QStringLiteral("o"), kMenuRecordCommandMask, "Open…"},
        {"a nested item's key", kMenuKeysSavePath, QStringLiteral("e"), kMenuRecordCommandMask | kMenuRecordAlternateMask,
         "PDF…"},
        {"same key, another mask", kMenuKeysSavePath, QStringLiteral("o"), kMenuRecordCommandMask | kMenuRecordControlMask,
         nullptr},
        {"the case counts", kMenuKeysSavePath, QStringLiteral("O"), kMenuRecordCommandMask, nullptr},
        {"its own path does not", {QStringLiteral("File"), QStringLiteral("Open…")}, QStringLiteral("o"),
         kMenuRecordCommandMask, nullptr},
        {"no mask, no key combination", kMenuKeysSavePath, QStringLiteral("o"), 0, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const MenuRecordPtr found =
            merged->menuRecordMatchingCommandKeysWithMenuRecord(*menuKeysEdit(row.path, row.key, row.mask));
        if (row.matched) {
            ASSERT_TRUE(found);
            // The expected titles are UTF-8 literals with an ellipsis. Read as Latin-1, that one
            // character would become three and the comparison would fail.
            EXPECT_EQ(found->menuNames().constLast(), QString::fromUtf8(row.matched));
        } else {
            EXPECT_FALSE(found);
        }
    }
}

TEST(MenuKeysModel, AChangeIsKeptUntilItIsTheFactoryKeyAgain)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.keys->loadFactory();
    QAction *save = rig.item(8202002);

    rig.keys->applyMenuChangesWithMenuRecord(
        *menuKeysEdit(kMenuKeysSavePath, QStringLiteral("d"), kMenuRecordCommandMask, QStringLiteral("Store")));
    ASSERT_TRUE(rig.keys->user());
    ASSERT_EQ(rig.keys->user()->menuRecords().size(), 1u);
    EXPECT_EQ(save->text(), QStringLiteral("Store"));
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));

    // A renamed item still takes the next change.
    rig.keys->applyMenuChangesWithMenuRecord(
        *menuKeysEdit(kMenuKeysSavePath, QStringLiteral("k"), kMenuRecordCommandMask, QStringLiteral("Store")));
    // The second edit still names the item by File and Save although the menu shows Store: the
    // path keeps the program's title and the user's title is held beside it. One record after two
    // edits shows that the later edit takes the place of the earlier one.
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(rig.keys->user()->menuRecords().size(), 1u);

    // Back to the factory title and key: the user record goes, and with it the user set.
    rig.keys->applyMenuChangesWithMenuRecord(
        *menuKeysEdit(kMenuKeysSavePath, QStringLiteral("s"), kMenuRecordCommandMask, QStringLiteral("Save")));
    // With nothing left that differs from the factory, the user set is null and not merely empty,
    // so the pointer alone tells whether there are changes.
    EXPECT_FALSE(rig.keys->user());
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

// Two menus, each with its own sets (two programs in one process): a change to one menu's keys
// changes that menu alone.
TEST(MenuKeysModel, EachMenuKeepsItsOwnSets)
{
    MenuKeysRig one;
    MenuKeysRig other;
    ASSERT_TRUE(one.mainMenu && other.mainMenu);
    one.keys->loadFactory();
    other.keys->loadFactory();
    one.keys->applyMenuChangesWithMenuRecord(*menuKeysEdit(kMenuKeysSavePath, QStringLiteral("d"), kMenuRecordCommandMask));
    EXPECT_EQ(one.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(other.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(one.keys->user());
    EXPECT_FALSE(other.keys->user());
    EXPECT_NE(one.keys->master(), other.keys->master());
}

TEST(MenuKeysModel, TheFactoryKeysAreCapturedOnce)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu);
    auto user = std::make_shared<CLVMenuKeys>();
    user->menuRecords().push_back(menuKeysEdit(kMenuKeysSavePath, QStringLiteral("d"), kMenuRecordCommandMask));
    // The user set is handed over before the capture, as at a launch. loadFactory records the
    // menu's s first and lays the user's d over it afterwards.
    rig.keys->replaceUser(user);
    rig.keys->loadFactory();
    // Without this the test could prove nothing: if the menu bar still showed s, a second capture
    // would find the right key by accident.
    ASSERT_EQ(rig.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    // The menu bar now shows the user's key; a second clean-up must not take it for the factory's.
    rig.keys->loadFactory();
    // The master's s is what clearing a change goes back to. Had the d been captured in its place,
    // the user's key would count as the factory's and the way back would be lost.
    EXPECT_EQ(menuKeysRecordAt(rig.keys->master(), kMenuKeysSavePath)->commandChar(), QStringLiteral("s"));
}

TEST(MenuKeysModel, AUserRecordWithoutCounterpartStaysAndChangesNothing)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu);
    auto user = std::make_shared<CLVMenuKeys>();
    // This path names no item, but its key is Save's own Ctrl+S. The record added after it does
    // have an item, so one without a counterpart must not stop the next from being applied.
    user->menuRecords().push_back(
        menuKeysEdit({QStringLiteral("File"), QStringLiteral("Gone")}, QStringLiteral("s"), kMenuRecordCommandMask));
    user->menuRecords().push_back(menuKeysEdit({QStringLiteral("View"), QStringLiteral("Show Rulers")},
                                               QStringLiteral("u"), kMenuRecordCommandMask));
    rig.keys->replaceUser(user);
    rig.keys->loadFactory();
    // The unmatched record is kept with the other, so a change for an item that the menu bar lacks
    // is not thrown away.
    EXPECT_EQ(rig.keys->user()->menuRecords().size(), 2u);
    EXPECT_EQ(rig.item(8202002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(rig.item(9701002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
}

TEST(MenuKeysModel, AUserChangeSurvivesAProgramRetitle)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.keys->loadFactory();
    QAction *toolbar = rig.item(9701001);
    const QStringList hidePath{QStringLiteral("View"), QStringLiteral("Hide Toolbar")};
    rig.keys->applyMenuChangesWithMenuRecord(*menuKeysEdit(hidePath, QStringLiteral("b"), kMenuRecordCommandMask));
    ASSERT_EQ(toolbar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    // The title is changed through the sets and not on the action, because records are found by
    // path and the last name of the path is the title. Afterwards the new path must lead to the
    // record in the master, merged and user sets alike.
    rig.keys->setRecordedMenuItemTitle(toolbar, QStringLiteral("Show Toolbar"));
    EXPECT_EQ(toolbar->text(), QStringLiteral("Show Toolbar"));
    const QStringList showPath{QStringLiteral("View"), QStringLiteral("Show Toolbar")};
    for (const MenuKeysPtr &keys : {rig.keys->master(), rig.keys->merged()}) {
        EXPECT_TRUE(menuKeysRecordAt(keys, showPath));
        EXPECT_FALSE(menuKeysRecordAt(keys, hidePath));
    }
    ASSERT_TRUE(rig.keys->user());
    EXPECT_EQ(rig.keys->user()->menuRecords()[0]->menuNames(), showPath);

    // A rebuild of the merged set (a submenu refilled) keeps the user's key on the item.
    rig.keys->reapply();
    // The merged set is built again by matching the user's records to the factory's by path. A
    // user record still named Hide Toolbar would find no counterpart here, and Ctrl+B would be
    // lost.
    EXPECT_EQ(toolbar->text(), QStringLiteral("Show Toolbar"));
    EXPECT_EQ(toolbar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    // The same title again changes nothing at all.
    rig.keys->setRecordedMenuItemTitle(toolbar, QStringLiteral("Show Toolbar"));
    EXPECT_EQ(rig.keys->user()->menuRecords()[0]->menuNames(), showPath);
}

TEST(MenuKeysModel, ASetAppliesOnlyOverTheMenusItHas)
{
    MenuKeysRig rig;
    ASSERT_TRUE(rig.mainMenu);
    rig.keys->loadFactory();
    rig.keys->applyMenuChangesWithMenuRecord(
        *menuKeysEdit({QStringLiteral("View"), QStringLiteral("Show Rulers")}, QStringLiteral("u"), kMenuRecordCommandMask));

    // More records than menus: the extra ones are left unapplied.
    const MenuKeysPtr longer = rig.keys->merged()->copy();
    // Record 2 is View. With a copy of it and a blank record added, the set has six records for
    // four menus, and the first four must still be applied as usual.
    longer->menuRecords().push_back(longer->menuRecords()[2]->copy());
    longer->menuRecords().push_back(std::make_shared<CLVMenuRecord>());
    longer->applyMenuKeys(*rig.mainMenu);
    EXPECT_EQ(rig.item(9701002)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    // The untitled application menu takes the name it was recorded under.
    EXPECT_EQ(rig.mainMenu->topLevelMenuWithTag(100000)->title(), QStringLiteral("Velloran"));

    // Fewer records, or records out of order: a menu is given only its own record.
    const MenuKeysPtr shuffled = std::make_shared<CLVMenuKeys>();
    shuffled->menuRecords().push_back(rig.keys->merged()->menuRecords()[2]->copy());
    const MenuRecordPtr renamedFile = rig.keys->merged()->menuRecords()[1]->copy();
    renamedFile->setMenuName(QStringLiteral("Document"));
    shuffled->menuRecords().push_back(renamedFile);
    shuffled->applyMenuKeys(*rig.mainMenu);
    // The application menu is first in the bar and View's record is first in the set; their names
    // differ, so nothing is applied. File's record keeps its path under the user title, so that
    // menu recognises it and becomes Document.
    EXPECT_EQ(rig.mainMenu->topLevelMenuWithTag(100000)->title(), QStringLiteral("Velloran"));
    EXPECT_EQ(rig.mainMenu->topLevelMenuWithTag(200000)->title(), QStringLiteral("Document"));
    EXPECT_EQ(rig.mainMenu->topLevelMenuWithTag(700000)->title(), QStringLiteral("View"));
}

} // namespace
} // namespace velloran
