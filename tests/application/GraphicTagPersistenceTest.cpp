/*
 * Follows graphic tags and graphic counts from the free functions that produce them, through the
 * live application delegate, to the panel states in the user defaults. The first change schedules
 * a delayed save and later ones join it; the save then writes the counters as text. Time moves
 * only when a test calls advanceTo on the fake scheduler, and each test uses its own defaults
 * domain.
 */
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/GraphicTagPersistence.h"
#include "model/graphic/GraphicTag.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::FakeOneShotScheduler;

namespace {

// The tag formula on a pinned clock.
GraphicTagSource pinnedTagClock(QDateTime instant)
{
    // The instant is captured by value, so the clock stays valid after this function returns.
    return GraphicTagSource{[instant] { return instant; }, {}};
}

PlistDictionary storedPanelStates(const QString &domain)
{
    // A second object on the same domain shows what reached the store, not just what the test's
    // own object holds.
    UserDefaults reread(domain);
    return reread.value(QString::fromLatin1(kPanelStatesKey)).toDictionary();
}

} // namespace

TEST(GraphicTagPersistence, TwoTagsInOneInstantDifferByOne)
{
    // With time frozen, the difference between the two tags can come only from the running ID.
    const GraphicTagSource clock = pinnedTagClock(QDateTime(QDate(2026, 12, 16), QTime(11, 30), QTimeZone::utc()));
    UserDefaults defaults(QStringLiteral("GraphicTagInstantTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    const QString firstText = buildGraphicTagStringSettingTag(clock, &first);
    (void)buildGraphicTagStringSettingTag(clock, &second);
    // Unsigned subtraction keeps this true across a wrap: 0 minus 4294967295 is 1.
    EXPECT_EQ(second - first, 1u);
    EXPECT_EQ(firstText, graphicTagStringFromTag(first));
}

TEST(GraphicTagPersistence, BurstOfTagsIsSavedOnceAfterTheDelay)
{
    UserDefaults defaults(QStringLiteral("GraphicTagBurstTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    // Set on the delegate only, so finding it in the store later proves that the save writes the
    // launch count too.
    delegate.fields().nLaunches = 4;

    for (int i = 0; i < 1000; ++i)
        (void)buildGraphicTagStringSettingTag(nullptr);
    for (int i = 0; i < 3; ++i)
        countGraphicCreated();
    // 1003 changes lead to one scheduled save, due one delay after time 0.
    EXPECT_EQ(scheduler.scheduledCount(), 1);
    EXPECT_DOUBLE_EQ(scheduler.nextDue(), GraphicTagPersistence::kSaveDelaySeconds);

    scheduler.advanceTo(1.29);
    EXPECT_TRUE(delegate.graphicTagPersistence().savePending());
    EXPECT_TRUE(defaults.value(QString::fromLatin1(kPanelStatesKey)).isNone());

    scheduler.advanceTo(1.3);
    EXPECT_FALSE(delegate.graphicTagPersistence().savePending());
    const PlistDictionary saved = storedPanelStates(defaults.domain());
    // The IDs start at 0, so 1000 tags leave 1000 as the next one. Building a tag does not count a
    // graphic, hence the separate 3.
    EXPECT_EQ(saved.value(QString::fromLatin1(kNextGraphicIDKey)).toString(), QStringLiteral("1000"));
    EXPECT_EQ(saved.value(QString::fromLatin1(kNGraphicsCreatedKey)).toString(), QStringLiteral("3"));
    EXPECT_EQ(saved.value(QString::fromLatin1(kNLaunchesKey)).toString(), QStringLiteral("4"));
    // A palette-state dictionary was made to hold them.
    EXPECT_TRUE(saved.contains(QStringLiteral("GroupEdit")));

    // A graphic counted later, without a new tag, schedules the next save.
    countGraphicCreated();
    // This count is cumulative and includes the save that has already run. The new one is
    // requested at 1.3 and due by 2.6, so advancing to 3 covers it.
    EXPECT_EQ(scheduler.scheduledCount(), 2);
    scheduler.advanceTo(3);
    EXPECT_EQ(storedPanelStates(defaults.domain()).value(QString::fromLatin1(kNGraphicsCreatedKey)).toString(),
              QStringLiteral("4"));
}

TEST(GraphicTagPersistence, SaveKeepsOtherPaletteStatesAndStopsWithItsOwner)
{
    UserDefaults defaults(QStringLiteral("GraphicTagKeepTest"));
    PlistDictionary panelStates;
    panelStates.insert(QStringLiteral("FineScales"), PlistValue::string(QStringLiteral("kept")));
    // Stored before the delegate exists, so the save has to merge its counters into this
    // dictionary and not replace it.
    defaults.setValue(QString::fromLatin1(kPanelStatesKey), panelStates);
    FakeOneShotScheduler scheduler;
    {
        // The inner scope ends the delegate while the scheduler and defaults it was given are
        // still alive.
        CLVAppDelegate delegate(defaults, scheduler);
        (void)buildGraphicTagStringSettingTag(nullptr);
        scheduler.advanceTo(2);
        const PlistDictionary saved = storedPanelStates(defaults.domain());
        EXPECT_EQ(saved.value(QStringLiteral("FineScales")).toString(), QStringLiteral("kept"));
        EXPECT_EQ(saved.value(QString::fromLatin1(kNextGraphicIDKey)).toString(), QStringLiteral("1"));

        (void)buildGraphicTagStringSettingTag(nullptr);
        // Leaves a save waiting at the moment the delegate is destroyed.
        EXPECT_EQ(scheduler.pendingCount(), 1u);
    }
    // The delegate is gone: its pending save does nothing, and new tags schedule nothing.
    scheduler.advanceTo(10);
    (void)buildGraphicTagStringSettingTag(nullptr);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Still 1: the second tag would have made it 2, but its save was dropped with the delegate.
    EXPECT_EQ(storedPanelStates(defaults.domain()).value(QString::fromLatin1(kNextGraphicIDKey)).toString(),
              QStringLiteral("1"));
}
