// The main menu's core: the resource read into shared menus, items dispatched through the
// responder chain, validation before a menu shows, and key equivalents in the designed form.
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/context/MenuKeyEquivalents.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuDelegate.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr char kCoreMenuJson[] = R"({"menus": [
  {"title": "File", "tag": 200000, "items": [
    {"title": "Open…", "tag": 9201002, "action": "openDocument:", "key": "o"},
    {"separator": true, "tag": 9299000},
    {"title": "Recent", "tag": 201500, "items": [
      {"title": "Deep", "tag": 201501, "action": "deep:", "key": "\uF705", "mask": 1572864}
    ]},
    {"title": "Save", "tag": 8202002, "action": "saveDocument:", "key": "S", "state": "mixed"}
  ]},
  {"title": "Edit", "tag": 300000, "items": [
    {"title": "Undo", "tag": 8301001, "action": "undo:", "key": "z"},
    {"title": "Plain", "tag": 301002}
  ]}
]})";

// A menu read from the resource above and wired to two empty responder tables, front asked before
// back. Each test fills in the actions it needs. Members are destroyed in reverse order, so the
// menu goes before the chain it points to, and the chain before the tables its provider lists.
struct CoreMenuRig {
    CoreMenuRig()
    {
        // The provider captures this, so a rig must stay where it was built; copied or moved, it
        // would still hand out the tables of the old one.
        chain.setProvider([this] { return std::vector<ActionResponder *>{&front, &back}; });
        mainMenu = MainMenu::fromJson(QByteArray(kCoreMenuJson), &error);
        // A resource that does not parse leaves mainMenu null and the reason in error, which is
        // why the tests assert mainMenu before using it.
        if (mainMenu)
            mainMenu->setResponderChain(&chain);
    }
    ActionTable front;
    ActionTable back;
    ResponderChain chain;
    QString error;
    std::unique_ptr<MainMenu> mainMenu;
};

TEST(MainMenuCore, ReadsMenusItemsAndFieldsFromTheResource)
{
    CoreMenuRig rig;
    ASSERT_TRUE(rig.mainMenu) << rig.error.toStdString();
    ASSERT_EQ(rig.mainMenu->topLevelMenus().size(), 2u);
    EXPECT_EQ(rig.mainMenu->topLevelMenuWithTag(300000)->title(), QStringLiteral("Edit"));

    // Tag 201501 sits one level down, inside Recent, so this also shows that the lookup goes into
    // submenus.
    QAction *deep = rig.mainMenu->itemWithTag(201501);
    ASSERT_TRUE(deep);
    EXPECT_EQ(menuItemAction(deep), QStringLiteral("deep:"));
    // The resource's decimal mask 1572864 is 0x180000, that is 0x100000 for Command plus 0x80000
    // for Option; they become Ctrl and Alt in the shortcut below.
    EXPECT_EQ(menuItemKeyEquivalent(deep), (MenuKeyEquivalent{QString(QChar(0xF705)), 0x180000}));
    EXPECT_EQ(deep->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F2));

    // A key without a mask is a Command key; a capital letter adds Shift.
    QAction *save = rig.mainMenu->itemWithTag(8202002);
    EXPECT_EQ(menuItemKeyEquivalent(save).mask, kMenuKeyCommandMask);
    // Shift comes from the capital S alone: the stored mask stays plain Command, and only the Qt
    // shortcut gains it.
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(menuItemState(save), MenuItemState::Mixed);
    // A top-level menu's own tag resolves too, to the action that stands for the menu in a menu
    // bar.
    EXPECT_EQ(rig.mainMenu->itemWithTag(300000), rig.mainMenu->topLevelMenuWithTag(300000)->menuAction());
    EXPECT_EQ(rig.mainMenu->itemWithTag(424242), nullptr);
    // A tagged separator is a marker found by its tag.
    QAction *marker = rig.mainMenu->itemWithTag(9299000);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->isSeparator());
}

TEST(MainMenuCore, RefusesResourcesThatAreNotMenus)
{
    // Each resource is broken in one way, and reason is a fragment of the message it must give.
    // Negative, fractional and text tags share one message, and the last row shows that a
    // separator's tag is checked like an item's.
    const struct {
        const char *json;
        const char *reason;
    } cases[] = {
        {"{\"menus\": [", "not JSON"},
        {"[1, 2]", "no list of menus"},
        {R"({"menus": [{"tag": 1}]})", "no title"},
        {R"({"menus": [{"title": "F", "tag": -3}]})", "whole number"},
        {R"({"menus": [{"title": "F", "tag": 1.5}]})", "whole number"},
        {R"({"menus": [{"title": "F", "items": [{"title": "x", "key": 7}]}]})", "key is not text"},
        {R"({"menus": [{"title": "F", "items": [{"title": "x", "state": "half"}]}]})", "state"},
        {R"({"menus": [{"title": "F", "items": {"title": "x"}}]})", "not a list"},
        {R"({"menus": [{"title": "F", "items": [{"separator": true, "tag": "x"}]}]})", "whole number"},
    };
    for (const auto &bad : cases) {
        QString error;
        EXPECT_FALSE(MainMenu::fromJson(QByteArray(bad.json), &error)) << bad.json;
        EXPECT_TRUE(error.contains(QLatin1String(bad.reason))) << bad.json << " -> " << error.toStdString();
    }

    // Submenus nested past the limit are refused, not followed.
    QByteArray deep = R"({"menus": [{"title": "F", "items": [)";
    // Forty submenus are opened and forty closed around an empty list, so the text is well-formed
    // JSON and only its depth can be the reason for refusal.
    for (int level = 0; level < 40; ++level)
        deep += R"({"title": "s", "items": [)";
    for (int level = 0; level < 40; ++level)
        deep += "]}";
    deep += "]}]}";
    QString error;
    EXPECT_FALSE(MainMenu::fromJson(deep, &error));
    EXPECT_TRUE(error.contains(QLatin1String("nested too deeply"))) << error.toStdString();
}

TEST(MainMenuCore, ChoosingAnItemSendsItsActionToTheFirstResponderThatImplementsIt)
{
    CoreMenuRig rig;
    ASSERT_TRUE(rig.mainMenu);
    QStringList calls;
    // Only back implements undo at first, so the search has to pass over front. The sender it
    // receives is the menu item itself.
    rig.back.addAction(QStringLiteral("undo:"), [&](QObject *sender) {
        calls << QStringLiteral("back undo");
        EXPECT_EQ(sender, rig.mainMenu->itemWithTag(8301001));
    });
    rig.mainMenu->itemWithTag(8301001)->trigger();
    // Now both tables implement it. The single "front undo" expected at the end shows that the
    // search stops at the first match and back is not called as well.
    rig.front.addAction(QStringLiteral("undo:"), [&](QObject *) { calls << QStringLiteral("front undo"); });
    rig.mainMenu->itemWithTag(8301001)->trigger();
    // Nobody implements it: nothing happens.
    rig.mainMenu->itemWithTag(201501)->trigger();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("back undo"), QStringLiteral("front undo")}));
}

class RecordingMenuDelegate : public MenuDelegate {
public:
    void menuNeedsUpdate(QMenu *menu) override { updated.push_back(menu); }
    std::vector<QMenu *> updated;
};

TEST(MainMenuCore, AMenuAboutToShowIsRefreshedByItsDelegateThenValidated)
{
    CoreMenuRig rig;
    ASSERT_TRUE(rig.mainMenu);
    QMenu *edit = rig.mainMenu->topLevelMenuWithTag(300000);
    RecordingMenuDelegate delegate;
    setMenuDelegate(edit, &delegate);
    bool undoAllowed = false;
    rig.front.addAction(QStringLiteral("undo:"), [](QObject *) {});
    // This validator would refuse every item but Undo, Plain included, so Plain staying enabled
    // below proves that it was not consulted for an item without an action.
    rig.front.setValidator([&](QAction *item) { return menuItemTag(item) == 8301001 && undoAllowed; });
    QAction *plain = rig.mainMenu->itemWithTag(301002);
    plain->setEnabled(true);

    // Emitting the signal by hand runs the refresh and validation without putting a menu on
    // screen.
    edit->aboutToShow();
    EXPECT_EQ(delegate.updated, std::vector<QMenu *>{edit});
    EXPECT_FALSE(rig.mainMenu->itemWithTag(8301001)->isEnabled());
    // An item without an action keeps what its owner gave it.
    EXPECT_TRUE(plain->isEnabled());

    undoAllowed = true;
    edit->aboutToShow();
    EXPECT_TRUE(rig.mainMenu->itemWithTag(8301001)->isEnabled());
    // No responder implements the action: disabled.
    EXPECT_FALSE(rig.mainMenu->validateItem(rig.mainMenu->itemWithTag(9201002)));
    // The delegate is a local declared after the rig and is destroyed first, so it is detached
    // before the menu could be left with a dangling pointer.
    setMenuDelegate(edit, nullptr);
}

TEST(MainMenuCore, EveryWindowsMenuBarSharesTheSameItems)
{
    CoreMenuRig rig;
    ASSERT_TRUE(rig.mainMenu);
    QMainWindow first;
    QMainWindow second;
    rig.mainMenu->installInto(first.menuBar());
    rig.mainMenu->installInto(second.menuBar());
    QAction *undo = rig.mainMenu->itemWithTag(8301001);
    // One change to the shared item must show in both windows; the loop checks for the same
    // pointer as well as the same text, so equal copies would fail.
    setMenuItemTitleIfDifferent(undo, QStringLiteral("Undo Move"));
    for (QMainWindow *window : {&first, &second}) {
        QMenu *edit = submenuWithTag(window->menuBar(), 300000);
        ASSERT_TRUE(edit);
        EXPECT_EQ(menuItemWithTag(edit, 8301001), undo);
        EXPECT_EQ(menuItemWithTag(edit, 8301001)->text(), QStringLiteral("Undo Move"));
    }
}

TEST(MainMenuCore, KeyEventsReadAsTheDesignedKeyEquivalents)
{
    // Function and arrow keys carry the function mask even with no modifier held, as the Left row
    // shows. Characters for F-keys run in sequence: 0xF708 for F5 here, 0xF705 for F2 in the
    // resource.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString characters;
        std::uint32_t mask;
    } cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"), kMenuKeyCommandMask},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("Z"), kMenuKeyCommandMask | kMenuKeyShiftMask},
        {Qt::Key_3, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("3"), kMenuKeyCommandMask | kMenuKeyOptionMask},
        {Qt::Key_F5, Qt::MetaModifier, QString(QChar(0xF708)), kMenuKeyControlMask | kMenuKeyFunctionMask},
        {Qt::Key_Left, Qt::NoModifier, QString(QChar(0xF702)), kMenuKeyFunctionMask},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("+"), kMenuKeyCommandMask | kMenuKeyNumericPadMask},
    };
    for (const auto &press : cases) {
        // The event is built without text, so the characters must come from the key code and
        // modifiers: Key_Z reads as "z", and as "Z" with Shift.
        const QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers);
        EXPECT_EQ(menuKeyCharactersOfEvent(event), press.characters) << press.key;
        EXPECT_EQ(menuKeyMaskOfEvent(event), press.mask) << press.key;
    }
    // Keys Qt has no name for give no shortcut, and the model keeps them all the same.
    EXPECT_TRUE(keySequenceForKeyEquivalent({QString(QChar(0xF7F0)), kMenuKeyCommandMask}).isEmpty());
    // An equivalent is a single character; two give an empty sequence.
    EXPECT_TRUE(keySequenceForKeyEquivalent({QStringLiteral("ab"), kMenuKeyCommandMask}).isEmpty());
    EXPECT_EQ(keySequenceForKeyEquivalent({QStringLiteral("+"), kMenuKeyCommandMask | kMenuKeyControlMask}),
              QKeySequence(Qt::CTRL | Qt::META | Qt::Key_Plus));
}

// The first platform's window-system keys are the freedesktop keys of their commands; any other
// combination, and the same letter with another modifier, keeps its Meta.
TEST(MenuKeyEquivalents, WindowSystemKeysBecomeTheirLinuxKeys)
{
    // Only a small f with Command and Control becomes F11, and the function bit makes no
    // difference to that. A capital F counts as Shift, so it falls through to the ordinary
    // mapping, as does adding Option or dropping either modifier.
    const struct {
        const char *key;
        std::uint32_t mask;
        QKeySequence shortcut;
    } rows[] = {
        {"f", kMenuKeyCommandMask | kMenuKeyControlMask, QKeySequence(Qt::Key_F11)},
        {"f", kMenuKeyCommandMask | kMenuKeyControlMask | kMenuKeyFunctionMask, QKeySequence(Qt::Key_F11)},
        {"F", kMenuKeyCommandMask | kMenuKeyControlMask, QKeySequence(Qt::CTRL | Qt::META | Qt::SHIFT | Qt::Key_F)},
        {"f", kMenuKeyCommandMask | kMenuKeyControlMask | kMenuKeyOptionMask, QKeySequence(Qt::CTRL | Qt::ALT | Qt::META | Qt::Key_F)},
        {"f", kMenuKeyControlMask, QKeySequence(Qt::META | Qt::Key_F)},
        {"f", kMenuKeyCommandMask, QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    for (const auto &row : rows) {
        // Names the key and mask in a failure, since every row runs through the same expectation.
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.mask));
        EXPECT_EQ(keySequenceForKeyEquivalent({QString::fromLatin1(row.key), row.mask}), row.shortcut);
    }
}

} // namespace
} // namespace velloran
