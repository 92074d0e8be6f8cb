// The typing watches of a thread's text areas, which share one timer: each watch fires once, its
// delay after its own last restart, in the order they fall due; a stopped or ended watch never
// fires, even when it falls due in the same firing as the one whose action ends it.
#include "model/hosts/DocumentServices.h"
#include "text/area/TextTypingWatch.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

using namespace velloran;

namespace {

constexpr int kWatchTestPatienceMilliseconds = 5000;

std::unique_ptr<TextTypingWatch> qtWatch()
{
    return makeTextTypingWatch(DocumentServices::none());
}

TEST(TextTypingWatch, eachFiresOnceAfterItsOwnLastRestartInDueOrder)
{
    std::vector<int> fired;
    std::vector<std::unique_ptr<TextTypingWatch>> watches;
    for (int i = 0; i < 4; ++i)
        watches.push_back(qtWatch());
    auto record = [&fired](int i) { return [&fired, i] { fired.push_back(i); }; };
    watches[0]->restart(0.02, record(0));
    watches[1]->restart(0.02, record(1));
    watches[2]->restart(0.01, record(2));
    // The first again, later than the second; the fourth stopped before it falls due.
    watches[0]->restart(0.03, record(0));
    watches[3]->restart(0.0, record(3));
    watches[3]->stop();
    EXPECT_TRUE(watches[0]->isActive());
    EXPECT_FALSE(watches[3]->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&fired] { return fired.size() >= 3; }, kWatchTestPatienceMilliseconds));
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 0}));
    for (const auto &watch : watches)
        EXPECT_FALSE(watch->isActive());

    // A restarted watch fires again; the others do not.
    watches[1]->restart(0.0, record(1));
    ASSERT_TRUE(QTest::qWaitFor([&fired] { return fired.size() >= 4; }, kWatchTestPatienceMilliseconds));
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 0, 1}));
}

TEST(TextTypingWatch, anActionMayEndOrStopAnotherDueWatchAndRestartItsOwn)
{
    std::vector<int> fired;
    auto first = qtWatch();
    auto ended = qtWatch();
    auto stopped = qtWatch();
    int restarts = 0;
    // All due at once: the first's action ends one and stops the other before their turn, and
    // restarts its own watch twice at no delay, which fires on later rounds, not in this one.
    std::function<void()> action = [&] {
        fired.push_back(0);
        ended.reset();
        if (stopped)
            stopped->stop();
        if (++restarts < 3)
            first->restart(0.0, action);
    };
    first->restart(0.0, action);
    ended->restart(0.0, [&fired] { fired.push_back(1); });
    stopped->restart(0.0, [&fired] { fired.push_back(2); });
    ASSERT_TRUE(QTest::qWaitFor([&restarts] { return restarts == 3; }, kWatchTestPatienceMilliseconds));
    EXPECT_EQ(fired, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(first->isActive());
    EXPECT_FALSE(stopped->isActive());
}

TEST(TextTypingWatch, theLastWatchMayEndInItsOwnAction)
{
    auto watch = qtWatch();
    bool fired = false;
    watch->restart(0.0, [&] {
        fired = true;
        watch.reset();
    });
    ASSERT_TRUE(QTest::qWaitFor([&fired] { return fired; }, kWatchTestPatienceMilliseconds));
    // A fresh watch after the schedule went works as the first did.
    auto next = qtWatch();
    bool nextFired = false;
    next->restart(0.0, [&nextFired] { nextFired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&nextFired] { return nextFired; }, kWatchTestPatienceMilliseconds));
}

} // namespace
