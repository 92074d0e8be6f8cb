// The Repeat item: registration by name, the two-minute clear, the enabling answers, the canvas
// in front for commands without target, and targets that go away while registered.
#include "application/AppDocumentSettingsDefaults.h"
#include "application/CLVAppDelegate.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"
#include "ui/menus/repeat/RepeatMenuActions.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A registration gives the Repeat item its title and icon. Triggering the item goes through the
// responder chain to RepeatCommand, which runs the registered command on its target, or on the
// canvas in front if it has none. Whether the item is enabled is asked of that same target, which
// appends its answer to a list passed as the sender. Time stands still until a case advances the
// fake scheduler, so the automatic clearing happens exactly when a case wants it. The beep counter
// shows when a choice found nothing to run.
constexpr char kRepeatMenuJson[] = R"({"menus": [
  {"title": "Edit", "tag": 300000, "items": [
    {"title": "Undo", "tag": 8301001, "action": "undo:", "key": "z"},
    {"title": "Repeat", "tag": 321000, "action": "repeatAction:", "key": "y"}
  ]}
]})";

// A responder whose command counts its runs and whose enabling query appends what it is told.
struct RepeatTargetDouble : ActionTable {
    explicit RepeatTargetDouble(QVariantList answer = {true}) : answers(std::move(answer))
    {
        addAction(QStringLiteral("union:"), [this](QObject *sender) {
            ++runs;
            lastSender = sender;
        });
        addAction(QStringLiteral("unionEnabled:"), [this](QObject *sender) {
            // Other senders are ignored. The answers go in one by one, so {true, true} counts as
            // two values and {} as none.
            if (auto *list = dynamic_cast<RepeatEnablingAnswers *>(sender))
                list->values.append(answers);
        });
    }
    QVariantList answers;
    int runs = 0;
    // Kept for comparing addresses, not for use.
    QObject *lastSender = nullptr;
};

// The command takes the menu and the scheduler by reference, so repeat is declared after both and
// is destroyed before them.
struct RepeatRig {
    RepeatRig()
    {
        QString error;
        menu = MainMenu::fromJson(QByteArray(kRepeatMenuJson), &error);
        EXPECT_TRUE(menu) << error.toStdString();
        menu->setResponderChain(&chain);
        chain.setProvider([this] { return std::vector<ActionResponder *>{&appResponder}; });
        repeat = std::make_unique<RepeatCommand>(*menu, scheduler);
        repeat->setBeeper([this] { ++beeps; });
        repeat->setFrontCanvasProvider([this] { return frontCanvas; });
        registerRepeatMenuActions(appResponder, *repeat);
        // The answer does not depend on which item is asked about; through it, validating the item
        // in the menu leads to repeatEnabled.
        appResponder.setValidator([this](QAction *) { return repeat->repeatEnabled(); });
    }
    [[nodiscard]] QAction *item() const { return menu->itemWithTag(kRepeatMenuItemTag); }
    void logUnion(const std::shared_ptr<ActionResponder> &target, const QString &name = QStringLiteral("Union"))
    {
        // The same command and query each time, so two registrations differ just in target and
        // name.
        repeat->logRepeatWithTarget(target, QStringLiteral("union:"), QStringLiteral("unionEnabled:"), name);
    }

    std::unique_ptr<MainMenu> menu;
    ResponderChain chain;
    ActionTable appResponder;
    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<RepeatCommand> repeat;
    ActionResponder *frontCanvas = nullptr;
    int beeps = 0;
};

TEST(RepeatCommand, aSecondRegistrationUnderTheSameNameKeepsTheFirstCommandAndRestartsTheTimer)
{
    RepeatRig rig;
    auto first = std::make_shared<RepeatTargetDouble>();
    auto second = std::make_shared<RepeatTargetDouble>(QVariantList{false});
    rig.logUnion(first);
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Union"));
    EXPECT_EQ(menuItemImageName(rig.item()), QString::fromLatin1(kRepeatMenuIconName));
    EXPECT_FALSE(rig.item()->icon().isNull());

    // The first registration is due for clearing at 120; registering again at 100 moves that to
    // 220.
    rig.scheduler.advanceTo(100);
    rig.logUnion(second);
    // The first command stays: its query answers YES, and it is the one that runs.
    EXPECT_TRUE(rig.repeat->repeatEnabled());
    rig.item()->trigger();
    EXPECT_EQ(first->runs, 1);
    // The command receives the menu item as its sender, not the RepeatCommand.
    EXPECT_EQ(first->lastSender, rig.item());
    EXPECT_EQ(second->runs, 0);
    // Running the command does not use it up: the title stays and it can be repeated again.
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Union"));

    // 120 seconds after the second registration, not the first.
    rig.scheduler.advanceTo(219);
    EXPECT_TRUE(rig.repeat->hasRepeat());
    rig.scheduler.advanceTo(221);
    EXPECT_FALSE(rig.repeat->hasRepeat());
    EXPECT_FALSE(rig.repeat->repeatEnabled());
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Repeat"));
    EXPECT_TRUE(rig.item()->icon().isNull());
    EXPECT_TRUE(menuItemImageName(rig.item()).isEmpty());
    EXPECT_FALSE(rig.menu->validateItem(rig.item()));
}

TEST(RepeatCommand, aNewNameReplacesTheCommandAndTheResourceTitleIsTakenOnce)
{
    RepeatRig rig;
    auto unite = std::make_shared<RepeatTargetDouble>();
    auto weld = std::make_shared<RepeatTargetDouble>();
    rig.logUnion(unite);
    rig.logUnion(weld, QStringLiteral("Weld"));
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Weld"));
    rig.item()->trigger();
    EXPECT_EQ(weld->runs, 1);
    EXPECT_EQ(unite->runs, 0);

    // Cleared from the menu: the older timer that fires later finds nothing to do.
    rig.repeat->repeatClear();
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Repeat"));
    // Registered at 0 and again at 60, so the clearing belongs at 180. The timers started at 0
    // come due at 120 and must not clear the newer registration.
    rig.logUnion(unite, QStringLiteral("Intersection"));
    rig.scheduler.advanceTo(60);
    rig.logUnion(unite, QStringLiteral("Intersection"));
    // Past 120 but before 180: the title is still there although the older timers have come due.
    rig.scheduler.advanceTo(125);
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Intersection"));
    rig.scheduler.advanceTo(181);
    // The resource title, not a title a command gave it.
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Repeat"));
    // Three different command titles were shown before this, and none of them replaced the
    // remembered one.
    EXPECT_EQ(rig.repeat->repeatMenuName(), QStringLiteral("Repeat"));
}

TEST(RepeatCommand, onlyExactlyOneBooleanYesEnablesRepeat)
{
    // Each row is what the query appends and whether that enables the item. The number 1 would
    // convert to true, so the last row shows that the type counts as well as the value.
    const struct {
        const char *name;
        QVariantList answers;
        bool enabled;
    } cases[] = {
        {"one YES", {true}, true},
        {"one NO", {false}, false},
        {"nothing appended", {}, false},
        {"two values", {true, true}, false},
        {"a number, not a boolean", {1}, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // A new rig for each row, so no registration, title or timer is carried over from the row
        // before.
        RepeatRig rig;
        auto target = std::make_shared<RepeatTargetDouble>(row.answers);
        rig.logUnion(target);
        EXPECT_EQ(rig.repeat->repeatEnabled(), row.enabled);
        // The menu's validation has to agree with the direct question above.
        EXPECT_EQ(rig.menu->validateItem(rig.item()), row.enabled);
    }
    // A query given anything but an answer list appends nothing and breaks nothing.
    QObject plain;
    EXPECT_FALSE(appendRepeatEnabled(&plain, true));
    EXPECT_FALSE(appendRepeatEnabled(nullptr, true));
}

TEST(RepeatCommand, withoutTargetTheCommandGoesToTheCanvasInFrontWhenRepeated)
{
    RepeatRig rig;
    RepeatTargetDouble firstDrawing;
    // Answers NO where the first drawing answers YES, so the answer tells which of them was asked.
    RepeatTargetDouble secondDrawing({false});
    rig.frontCanvas = &firstDrawing;
    // A null target stands for the canvas in front, looked up at the time of repeating and not
    // now.
    rig.logUnion(nullptr);
    rig.frontCanvas = &secondDrawing;
    EXPECT_FALSE(rig.repeat->repeatEnabled());
    // Runs although the query just answered NO: repeatAction does not ask it, so the enabling is
    // left to the menu.
    rig.repeat->repeatAction(nullptr);
    EXPECT_EQ(secondDrawing.runs, 1);
    EXPECT_EQ(firstDrawing.runs, 0);

    // No drawing in front: disabled, and choosing it beeps.
    rig.frontCanvas = nullptr;
    EXPECT_FALSE(rig.repeat->repeatEnabled());
    rig.repeat->repeatAction(nullptr);
    EXPECT_EQ(rig.beeps, 1);
    EXPECT_EQ(secondDrawing.runs, 1);
}

TEST(RepeatCommand, aTargetDestroyedAfterRegisteringCountsAsNothingRegistered)
{
    RepeatRig rig;
    auto palette = std::make_shared<RepeatTargetDouble>();
    rig.logUnion(palette);
    // Drops the last owner. The registration does not keep its target alive, so a closed palette
    // can go away.
    palette.reset();
    EXPECT_FALSE(rig.repeat->hasRepeat());
    EXPECT_FALSE(rig.repeat->repeatEnabled());
    rig.item()->trigger();
    EXPECT_EQ(rig.beeps, 1);

    // The palette made anew registers under the same name: it takes the place of the gone one.
    auto reopened = std::make_shared<RepeatTargetDouble>();
    // A name already registered would normally keep its first command; here that command's target
    // no longer exists.
    rig.logUnion(reopened);
    EXPECT_TRUE(rig.repeat->repeatEnabled());
    rig.item()->trigger();
    EXPECT_EQ(reopened->runs, 1);
}

TEST(RepeatCommand, anIncompleteRegistrationIsIgnoredAndAPendingTimerOutlivesTheCommandHarmlessly)
{
    RepeatRig rig;
    auto target = std::make_shared<RepeatTargetDouble>();
    // Each call lacks one part: the command, the query, the name, and last the function to run.
    rig.repeat->logRepeatWithTarget(target, QString(), QStringLiteral("unionEnabled:"), QStringLiteral("Union"));
    rig.repeat->logRepeatWithTarget(target, QStringLiteral("union:"), QString(), QStringLiteral("Union"));
    rig.repeat->logRepeatWithTarget(target, QStringLiteral("union:"), QStringLiteral("unionEnabled:"), QString());
    rig.repeat->logRepeat({}, [] { return true; }, QStringLiteral("Auto Numerate"));
    EXPECT_FALSE(rig.repeat->hasRepeat());
    // No timer was started either, so an ignored call leaves nothing pending.
    EXPECT_EQ(rig.scheduler.scheduledCount(), 0);
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Repeat"));
    // Clearing before anything was registered leaves the resource title in place.
    rig.repeat->repeatClear();
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Repeat"));
    rig.item()->trigger();
    EXPECT_EQ(rig.beeps, 1);

    rig.logUnion(target);
    // The command goes while its timer is due at 120. The scheduler lives on and reaches that time
    // below.
    rig.repeat.reset();
    rig.scheduler.advanceTo(500);
    // The title stays, because the late timer no longer has a command to clear and must not touch
    // the item.
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Union"));
}

TEST(RepeatCommand, aCommandOfferedAsFunctionsFollowsTheSameRules)
{
    RepeatRig rig;
    int numbered = 0;
    bool selection = false;
    // Both functions see the local variables by reference, so the change of selection below is
    // noticed without registering again.
    rig.repeat->logRepeat([&] { ++numbered; }, [&] { return selection; }, QStringLiteral("Auto Numerate"));
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Auto Numerate"));
    EXPECT_FALSE(rig.menu->validateItem(rig.item()));
    selection = true;
    EXPECT_TRUE(rig.menu->validateItem(rig.item()));
    rig.item()->trigger();
    EXPECT_EQ(numbered, 1);
    // Registered at 0, so this is the very moment the timer is due, and it already clears.
    rig.scheduler.advanceTo(kRepeatClearSeconds);
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Repeat"));
}

TEST(RepeatCommand, whatTheDocumentSheetsOfferReachesTheRepeatItem)
{
    RepeatRig rig;
    UserDefaults userDefaults(QStringLiteral("RepeatRegistrarDefaults"));
    CLVAppDelegate delegate(userDefaults, rig.scheduler);
    AppDocumentSettingsDefaults defaults(delegate);
    // Has to be connected before the offer below, which then travels from the defaults to the
    // command.
    connectRepeatRegistrar(defaults, *rig.repeat);
    int numbered = 0;
    // Offered to the defaults and not to the command, so the title can change just by way of the
    // connection.
    defaults.logRepeat([&] { ++numbered; }, [] { return true; }, QStringLiteral("Auto Numerate"));
    EXPECT_EQ(rig.item()->text(), QStringLiteral("Auto Numerate"));
    EXPECT_TRUE(rig.menu->validateItem(rig.item()));
    rig.item()->trigger();
    EXPECT_EQ(numbered, 1);
}

} // namespace
} // namespace velloran
