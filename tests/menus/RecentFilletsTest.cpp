// The recent fillets: the history kept as specifications are confirmed (matching, the limit and
// freezing), its application state entries, and the submenu rebuilt from it on a canvas double
// inside a main menu read from a small fixture.
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/WindowFrontOrder.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuDelegate.h"
#include "ui/menus/fillets/RecentFillets.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A specification goes in through updateFilletMenu and is then looked for in the history, in the
// state the delegate stores, in the submenu's items and in the canvas that performs a chosen one.
// The fixture joins these over one delegate and one settings store, so a case can read back what
// the commands wrote. The submenu has to be opened, or prepared by hand, before its items are
// looked at, because it is built from the history at that moment. Whether a drawing is in front is
// asked through a callback, so a case can change it halfway without new wiring.
constexpr char kFilletMenuJson[] = R"({"menus": [
  {"title": "Tools", "tag": 600000, "items": [
    {"title": "Combine", "tag": 621000, "items": [
      {"title": "Recent Fillets", "tag": 621006, "items": []}
    ]}
  ]}
]})";

// The defaults give a fillet without circles, so a case names just the property it varies.
CLVMutableFillet recentFilletSpec(double radius, FilletType type = FilletType::Fillet, bool circles = false)
{
    CLVMutableFillet fillet;
    fillet.setFilletType(std::int32_t(type));
    fillet.setRadiusFillet(radius);
    fillet.setAddCircles(circles);
    return fillet;
}

// Stands for the drawing in front. It notes the radius alone of what it performs, so a case needs
// different radii to tell which item ran.
class FilletCanvasDouble : public RecentFilletCanvas {
public:
    QString filletDisplayString(const CLVFillet &fillet) const override
    {
        // Type 0 reads as a fillet and any other as a chamfer: radius 2 with FilletType::Chamfer
        // gives "Chamfer 2".
        const QLatin1String kind(fillet.filletType() == 0 ? "Fillet" : "Chamfer");
        return QStringLiteral("%1 %2").arg(kind).arg(fillet.radiusFillet());
    }
    bool canFillet() const override
    {
        ++canFilletQuestions;
        return filletPossible;
    }
    void performFillet(const CLVFillet &fillet) override { performed.push_back(fillet.radiusFillet()); }

    bool filletPossible = true;
    // Mutable because canFillet is const; the count shows how often one rebuild asks.
    mutable int canFilletQuestions = 0;
    std::vector<double> performed;
};

// The menu delegate the submenu gets in the program: it rebuilds the submenu as it opens.
class RecentFilletsMenuDelegateDouble : public MenuDelegate {
public:
    explicit RecentFilletsMenuDelegateDouble(RecentFilletCommands &commands) : commands_(commands) {}
    void menuNeedsUpdate(QMenu *menu) override { prepareRecentFilletsMenu(commands_, *menu); }

private:
    // Held by reference, so the commands have to outlive this delegate; the fixture declares them
    // first.
    RecentFilletCommands &commands_;
};

// The order of the members matters here: commands refers to delegate, and menuDelegate to
// commands, so each is declared after what it uses.
class RecentFillets : public ::testing::Test {
protected:
    RecentFillets()
    {
        // A menu that cannot be read leaves mainMenu null and the reason in menuError; the steps
        // that need the menu are then skipped.
        mainMenu = MainMenu::fromJson(QByteArray(kFilletMenuJson), &menuError);
        chain.setProvider([this] { return std::vector<ActionResponder *>{&appResponder}; });
        if (mainMenu)
            mainMenu->setResponderChain(&chain);
        // Has to come before recentFilletsMenu is asked for below, since this is how the commands
        // learn of the menu holding the submenu.
        commands.setMainMenu(mainMenu.get());
        // Null means that no drawing is in front. The flag is read at each call, so changing it
        // takes effect at once.
        commands.setFrontCanvas([this]() -> RecentFilletCanvas * { return drawingInFront ? &canvas : nullptr; });
        commands.setReapplyMenuKeys([this] { ++menuKeyReapplications; });
        registerRecentFilletActions(appResponder, commands);
        if (mainMenu)
            setMenuDelegate(commands.recentFilletsMenu(), &menuDelegate);
    }
    // Runs before the members are destroyed, while commands and the menu still exist, so the
    // submenu is not left pointing to a destroyed delegate.
    ~RecentFillets() override
    {
        if (mainMenu)
            setMenuDelegate(commands.recentFilletsMenu(), nullptr);
    }

    [[nodiscard]] PlistValue storedState(const char *key) const
    {
        return delegate.appStateObjectForKey(QString::fromLatin1(key));
    }
    // Radii in the order of the history, oldest first.
    [[nodiscard]] std::vector<double> historyRadii() const
    {
        std::vector<double> radii;
        for (const CLVFillet &fillet : commands.filletHistory())
            radii.push_back(fillet.radiusFillet());
        return radii;
    }
    // A separator becomes "-", so the whole layout can be compared as one list.
    [[nodiscard]] QStringList menuTitles() const
    {
        QStringList titles;
        for (const QAction *item : commands.recentFilletsMenu()->actions())
            titles << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
    // Emits the signal by hand: what is connected to it runs without a popup appearing on screen.
    void openSubmenu() { commands.recentFilletsMenu()->aboutToShow(); }

    UserDefaults defaults{QStringLiteral("RecentFilletsTest")};
    // Each test starts without the state an earlier one stored.
    bool stateForgotten = [this] {
        // Done in a member initializer so that it falls after defaults is made and before delegate
        // and commands are built; the constructor's body would run after both.
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        return true;
    }();
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    RecentFilletCommands commands{delegate};
    RecentFilletsMenuDelegateDouble menuDelegate{commands};
    QString menuError;
    std::unique_ptr<MainMenu> mainMenu;
    ActionTable appResponder;
    ResponderChain chain;
    FilletCanvasDouble canvas;
    bool drawingInFront = true;
    int menuKeyReapplications = 0;
};

TEST_F(RecentFillets, aMatchingSpecificationKeepsTheEntryAtItsOldPlace)
{
    commands.updateFilletMenu(recentFilletSpec(5));
    commands.updateFilletMenu(recentFilletSpec(3, FilletType::Chamfer));
    // Within 0.1 of a kept radius, of the same kind and circles choice: the same entry, whether
    // the sheet passes a mutable fillet or a plain one.
    commands.updateFilletMenu(recentFilletSpec(5.05));
    // Rebuilt from a property list, so the match also needs the radius, kind and circles choice to
    // survive that round trip.
    commands.updateFilletMenu(CLVFillet(recentFilletSpec(5).propertyListRepresentation()));
    // The kept entry stays 5, not 5.05, and does not move behind the chamfer.
    EXPECT_EQ(historyRadii(), (std::vector<double>{5, 3}));
    // Four calls but two additions: a match does not reapply the menu keys.
    EXPECT_EQ(menuKeyReapplications, 2);

    // Another kind, another circles choice or a radius 0.1 or more away is a new entry.
    commands.updateFilletMenu(recentFilletSpec(3));
    commands.updateFilletMenu(recentFilletSpec(5, FilletType::Fillet, true));
    // 5.125 is 0.125 from 5 and exact in binary, so rounding cannot decide the outcome.
    commands.updateFilletMenu(recentFilletSpec(5.125));
    EXPECT_EQ(historyRadii(), (std::vector<double>{5, 3, 3, 5, 5.125}));

    const PlistValue stored = storedState(kFilletRadiiKey);
    ASSERT_TRUE(stored.isArray());
    ASSERT_EQ(stored.toArray().count(), 5);
    // The kind is stored as text. Entry 1 is the chamfer of radius 3.
    EXPECT_EQ(stored.toArray().at(1).toDictionary().value(QString::fromLatin1(kFilletTypeKey)).toString(),
              QStringLiteral("Chamfer"));
    EXPECT_EQ(delegate.fields().filletHistory, stored.toArray());
}

TEST_F(RecentFillets, eachAdditionDropsOnlyTheOldestEntryAndFewerStepsTheLimitDownToOne)
{
    for (int radius = 1; radius <= 9; ++radius)
        commands.updateFilletMenu(recentFilletSpec(radius));
    // The limit starts at 8, so the ninth addition pushes out radius 1.
    EXPECT_EQ(historyRadii(), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9}));

    // A step is 5: 8 becomes 3.
    commands.fewerRecentFilletAction();
    EXPECT_EQ(commands.limitCount(), 3u);
    EXPECT_EQ(storedState(kRecentFilletMenuLimitCountKey).toString(), QStringLiteral("3"));
    // Lowering the limit shortens nothing at once, and the next entry drops one entry only.
    EXPECT_EQ(commands.filletHistory().size(), 8u);
    commands.updateFilletMenu(recentFilletSpec(10));
    // Cutting down to the limit of 3 would leave 8, 9 and 10; instead just radius 2 goes, and
    // eight entries remain.
    EXPECT_EQ(historyRadii(), (std::vector<double>{3, 4, 5, 6, 7, 8, 9, 10}));

    // More adds 5; fewer takes 5 away but stops at 1, so 11 gives 6 while 6, 3 and 1 all give 1.
    // The rows form a chain, each starting from the limit the row above left, so they cannot be
    // reordered freely.
    const struct {
        const char *step;
        std::uint64_t before;
        std::uint64_t after;
    } steps[] = {{"fewer", 3, 1}, {"fewer", 1, 1}, {"more", 1, 6}, {"fewer", 6, 1}, {"more", 1, 6},
                 {"more", 6, 11}, {"fewer", 11, 6}, {"fewer", 6, 1}};
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << step.step << " from " << step.before);
        ASSERT_EQ(commands.limitCount(), step.before);
        // Wrapped so that the characters are compared and not the addresses.
        if (QLatin1String(step.step) == QLatin1String("more"))
            commands.moreRecentFilletAction();
        else
            commands.fewerRecentFilletAction();
        EXPECT_EQ(commands.limitCount(), step.after);
        EXPECT_EQ(storedState(kRecentFilletMenuLimitCountKey).toString(), QString::number(step.after));
    }
}

TEST_F(RecentFillets, whileFrozenConfirmedFilletsLeaveTheSubmenuUnchangedUntilCleared)
{
    commands.updateFilletMenu(recentFilletSpec(4));
    // Builds the items first, so that there is a submenu to compare with later.
    openSubmenu();
    const QStringList before = menuTitles();

    commands.freezeRecentFilletAction();
    EXPECT_TRUE(commands.isFrozen());
    EXPECT_EQ(storedState(kFreezeRecentFilletsMenuKey).toString(), QStringLiteral("YES"));
    // With one entry the order is entry, separator, freeze item, hence index 2. The mark is there
    // before the submenu is opened again.
    EXPECT_TRUE(commands.recentFilletsMenu()->actions().at(2)->isChecked());
    commands.updateFilletMenu(recentFilletSpec(12));
    openSubmenu();
    EXPECT_EQ(menuTitles(), before);
    EXPECT_EQ(menuItemTag(commands.recentFilletsMenu()->actions().at(2)), kFreezeRecentFilletsItemTag);
    EXPECT_TRUE(commands.recentFilletsMenu()->actions().at(2)->isChecked());

    // Clearing unfreezes and forgets both entries of the application state.
    const int reapplied = menuKeyReapplications;
    commands.clearRecentFilletAction();
    EXPECT_FALSE(commands.isFrozen());
    EXPECT_TRUE(commands.filletHistory().empty());
    EXPECT_TRUE(storedState(kFilletRadiiKey).isNone());
    EXPECT_TRUE(storedState(kFreezeRecentFilletsMenuKey).isNone());
    EXPECT_FALSE(delegate.fields().filletHistory.has_value());
    EXPECT_EQ(menuKeyReapplications, reapplied + 1);
    commands.updateFilletMenu(recentFilletSpec(12));
    // Radius 4 does not come back, and the new entry is taken in because the freeze is over.
    EXPECT_EQ(historyRadii(), std::vector<double>{12});
}

TEST_F(RecentFillets, theSubmenuIsRebuiltFromTheHistoryAsItOpens)
{
    ASSERT_TRUE(mainMenu) << menuError.toStdString();
    drawingInFront = false;
    openSubmenu();
    // Without a drawing in front a single disabled item stands in for the whole submenu, even the
    // freeze and clear items.
    ASSERT_EQ(menuTitles(), QStringList{QStringLiteral("NA")});
    EXPECT_FALSE(commands.recentFilletsMenu()->actions().front()->isEnabled());

    drawingInFront = true;
    commands.updateFilletMenu(recentFilletSpec(5));
    commands.updateFilletMenu(recentFilletSpec(2, FilletType::Chamfer));
    canvas.filletPossible = false;
    openSubmenu();
    EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("Fillet 5"), QStringLiteral("Chamfer 2"), QStringLiteral("-"),
                                         freezeMenuTitle(), clearMenuTitle(), QStringLiteral("Remember More"),
                                         QStringLiteral("Remember Fewer")}));
    // One question for two entries, and none from the earlier opening without a drawing.
    EXPECT_EQ(canvas.canFilletQuestions, 1);
    const QList<QAction *> items = commands.recentFilletsMenu()->actions();
    // An entry's tag is 10000000 plus its index in the history, which leads from a chosen item
    // back to its entry.
    EXPECT_EQ(menuItemTag(items.at(0)), 10000000);
    EXPECT_EQ(menuItemTag(items.at(1)), 10000001);
    EXPECT_EQ(menuItemTag(items.at(4)), kClearRecentFilletsItemTag);
    // The items keep the enabling given here: the responder chain's validation, which runs after
    // the delegate, leaves them alone.
    EXPECT_FALSE(items.at(0)->isEnabled());
    // Freezing, clearing and changing the limit do not depend on whether the canvas can fillet.
    EXPECT_TRUE(items.at(3)->isEnabled());
    EXPECT_TRUE(items.at(4)->isEnabled());
    EXPECT_TRUE(items.at(6)->isEnabled());

    canvas.filletPossible = true;
    // Opened again because the enabling is decided during the rebuild, and a disabled action
    // ignores trigger.
    openSubmenu();
    commands.recentFilletsMenu()->actions().at(1)->trigger();
    EXPECT_EQ(canvas.performed, std::vector<double>{2});
    commands.recentFilletsMenu()->actions().at(5)->trigger();
    // Index 5 is Remember More: 8 plus 5 is 13.
    EXPECT_EQ(commands.limitCount(), 13u);
}

TEST_F(RecentFillets, anItemWhoseEntryOrDrawingIsGoneDoesNothing)
{
    commands.updateFilletMenu(recentFilletSpec(5));
    commands.updateFilletMenu(recentFilletSpec(6));
    // Prepared directly, without the opening signal. Index 1 is then the entry of radius 6.
    prepareRecentFilletsMenu(commands, *commands.recentFilletsMenu());
    QAction *second = commands.recentFilletsMenu()->actions().at(1);

    // Through the application responder, as a key equivalent would send it.
    EXPECT_TRUE(chain.sendAction(QStringLiteral("recentFilletAction:"), second));
    EXPECT_EQ(canvas.performed, std::vector<double>{6});

    drawingInFront = false;
    second->trigger();
    drawingInFront = true;
    // The submenu is not opened after this, so the old item is still there while the entry its tag
    // names is gone.
    commands.clearRecentFilletAction();
    second->trigger();
    // The action counts as handled even without a sender; it just performs nothing.
    EXPECT_TRUE(chain.sendAction(QStringLiteral("recentFilletAction:"), nullptr));
    EXPECT_EQ(canvas.performed, std::vector<double>{6});
}

TEST_F(RecentFillets, theLaunchRestoreReadsDictionariesAndSkipsTheRest)
{
    PlistArray archive;
    archive.append(recentFilletSpec(7).propertyListRepresentation());
    archive.append(PlistValue::string(QStringLiteral("not a fillet")));
    archive.append(recentFilletSpec(1.5, FilletType::Chamfer, true).propertyListRepresentation());
    commands.loadFilletHistoryWithArchiveArray(archive);
    // The string in the middle is passed over without ending the restore, so 1.5 moves up to
    // second place.
    EXPECT_EQ(historyRadii(), (std::vector<double>{7, 1.5}));
    EXPECT_TRUE(commands.filletHistory().back().addCircles());
    ASSERT_TRUE(storedState(kFilletRadiiKey).isArray());
    // The state holds the two entries that were read, not the three values passed in.
    EXPECT_EQ(storedState(kFilletRadiiKey).toArray().count(), 2);

    // Anything but a non-empty array is ignored.
    commands.loadFilletHistoryWithArchiveArray(PlistArray());
    commands.loadFilletHistoryWithArchiveArray(PlistValue::string(QStringLiteral("7")));
    EXPECT_EQ(historyRadii(), (std::vector<double>{7, 1.5}));

    // A delegate restored from that state starts with the same history.
    RecentFilletCommands restarted(delegate);
    EXPECT_EQ(restarted.filletHistory().size(), 2u);
}

} // namespace
} // namespace velloran
