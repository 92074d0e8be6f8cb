/*
 * Queues panel syncs with the shared sync manager and checks what runs, in which order and when.
 * The fake palettes write each call into the fixture's log, so one comparison covers both the
 * calls and their sequence. Requests wait until a flush, which a test calls itself or leaves to
 * the backstop timer. The manager outlives each test, so the fixture has to leave it without
 * pending work or a pointer to a destroyed preview.
 */
#include "foundation/PanelSync.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace velloran;

namespace {

using CallLog = std::vector<std::string>;

// A palette that records its syncs, and can run something from inside one.
class FakePalette : public SyncTarget {
public:
    FakePalette(std::string name, CallLog &log) : name_(std::move(name)), log_(log) {}
    void syncPanel() override { record("syncPanel"); }
    void syncPalette() override { record("syncPalette"); }
    std::function<void()> duringSync;

private:
    void record(const char *operation)
    {
        log_.push_back(name_ + "." + operation);
        // The action is moved out before it runs, so it fires only once. An action that requests a
        // sync of its own palette would otherwise start itself again without end, as such a
        // request runs at once during a flush.
        if (auto action = std::exchange(duringSync, nullptr))
            action();
    }
    std::string name_;
    CallLog &log_;
};

class FakePageSetup : public PageSetupPreview {
public:
    bool visible = false;
    int checks = 0;
    bool isPreviewVisible() const override { return visible; }
    void checkDrawPageView() override { ++checks; }
};

class PanelSync : public testing::Test {
protected:
    void SetUp() override { syncManagerInit(); }
    void TearDown() override
    {
        // The preview goes first: a test's local page setup is already destroyed by now, and the
        // flush below would still call it.
        syncManager().setPageSetupPreview(nullptr);
        syncManagerFlush();
    }
    CallLog log;
};

} // namespace

TEST_F(PanelSync, DuplicatesRunOnceInTheOrderOfTheirFirstRequest)
{
    FakePalette a("a", log), b("b", log);
    syncManagerRequest(&b, &SyncTarget::syncPanel);
    syncManagerRequest(&a, &SyncTarget::syncPanel);
    syncManagerRequest(&b, &SyncTarget::syncPanel);
    syncManagerRequest(&a, &SyncTarget::syncPalette);
    syncManagerRequest(nullptr, &SyncTarget::syncPanel);
    EXPECT_TRUE(log.empty());
    // Duplicates are dropped when the flush runs, not when they are queued: five requests less the
    // null target leave 4 pending, and 3 of them run.
    EXPECT_EQ(syncManager().pendingCount(), 4);
    syncManagerFlush();
    EXPECT_EQ(log, (CallLog{"b.syncPanel", "a.syncPanel", "a.syncPalette"}));
    EXPECT_EQ(syncManager().pendingCount(), 0);
    EXPECT_FALSE(syncManager().isBackstopScheduled());
}

TEST_F(PanelSync, RequestsDuringAFlushRunAtOnce)
{
    FakePalette a("a", log), b("b", log);
    a.duringSync = [&] {
        // Already performed in this flush, and still performed again.
        syncManagerRequest(&a, &SyncTarget::syncPanel);
        syncManagerRequest(&b, &SyncTarget::syncPalette);
        syncManagerFlush(); // a flush inside a flush does nothing
    };
    syncManagerRequest(&a, &SyncTarget::syncPanel);
    syncManagerRequest(&b, &SyncTarget::syncPanel);
    syncManagerFlush();
    // The two nested calls come before b.syncPanel, which was queued earlier but still waits for
    // a's sync to return.
    EXPECT_EQ(log, (CallLog{"a.syncPanel", "a.syncPanel", "b.syncPalette", "b.syncPanel"}));
    EXPECT_FALSE(syncManager().isBackstopScheduled());
}

TEST_F(PanelSync, ATargetThatGoesAwayIsForgotten)
{
    auto doomed = std::make_unique<FakePalette>("doomed", log);
    FakePalette killer("killer", log), survivor("survivor", log);
    syncManagerRequest(doomed.get(), &SyncTarget::syncPanel);
    syncManagerRequest(&survivor, &SyncTarget::syncPanel);
    doomed.reset();
    // The survivor's request stays queued on purpose, and is therefore the first entry in the log
    // of the flush below.
    EXPECT_EQ(syncManager().pendingCount(), 1);

    // Destroyed by an earlier sync of the same flush.
    doomed = std::make_unique<FakePalette>("doomed", log);
    // The doomed palette's request is already part of the running flush when its target is
    // destroyed, so it must be skipped there as well.
    killer.duringSync = [&] { doomed.reset(); };
    syncManagerRequest(&killer, &SyncTarget::syncPanel);
    syncManagerRequest(doomed.get(), &SyncTarget::syncPanel);
    syncManagerFlush();
    EXPECT_EQ(log, (CallLog{"survivor.syncPanel", "killer.syncPanel"}));
}

TEST_F(PanelSync, EveryFlushRefreshesAVisiblePageSetupPreview)
{
    FakePageSetup pageSetup;
    syncManager().setPageSetupPreview(&pageSetup);
    syncManagerFlush();
    EXPECT_EQ(pageSetup.checks, 0);
    pageSetup.visible = true;
    syncManagerFlush(); // nothing pending
    EXPECT_EQ(pageSetup.checks, 1);
    EXPECT_FALSE(syncManager().isBackstopScheduled());
}

TEST_F(PanelSync, TheBackstopTimerFlushesFromTheEventLoop)
{
    FakePalette a("a", log);
    syncManagerRequest(&a, &SyncTarget::syncPanel);
    EXPECT_TRUE(syncManager().isBackstopScheduled());
    // Sleeps in the event loop until the backstop fires; a timer of its own wakes it at the
    // deadline should the backstop never come.
    QElapsedTimer waited;
    waited.start();
    QTimer deadline;
    deadline.start(test::kConditionWaitMilliseconds);
    // The deadline timer repeats, so a wake-up slightly ahead of the elapsed limit is followed by
    // another and the wait cannot block for good.
    while (log.empty() && waited.elapsed() < test::kConditionWaitMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(log, CallLog{"a.syncPanel"});
    EXPECT_EQ(syncManager().pendingCount(), 0);
}
