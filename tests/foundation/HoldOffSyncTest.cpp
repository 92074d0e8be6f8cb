/*
 * Checks a stack of timed holds that tells callers which kinds of syncing to put off. The top
 * entry alone answers the queries, and it stops counting once it is more than two seconds old. The
 * query that finds it stale also stamps it anew, so asking changes the state and the order of the
 * checks matters. Time is passed in or comes from a fake clock, so no test waits.
 */
#include "foundation/HoldOffSync.h"

#include <gtest/gtest.h>

using namespace velloran;
using namespace std::chrono_literals;

TEST(HoldOffSync, LevelsAnswerTheirQueries)
{
    const auto t0 = HoldOffSync::Clock::now();
    const struct {
        HoldOffLevel level;
        bool attributes, size, any;
    } cases[] = {
        {HoldOffLevel::Attributes, true, false, true},
        {HoldOffLevel::Size, false, true, true},
        {HoldOffLevel::Full, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.level));
        // A new object for each row keeps one level from covering for another.
        HoldOffSync holds;
        EXPECT_FALSE(holds.anyHoldOffSync(t0));
        holds.push(c.level, t0);
        EXPECT_EQ(holds.attributesHoldOffSync(t0), c.attributes);
        EXPECT_EQ(holds.sizeHoldOffSync(t0), c.size);
        EXPECT_EQ(holds.anyHoldOffSync(t0), c.any);
    }
}

TEST(HoldOffSync, NestedHoldsAndTheBottomEntry)
{
    const auto t0 = HoldOffSync::Clock::now();
    HoldOffSync holds;
    holds.push(HoldOffLevel::Attributes, t0);
    holds.push(HoldOffLevel::Size, t0);
    EXPECT_EQ(holds.level(t0), HoldOffLevel::Size);
    holds.pop();
    EXPECT_EQ(holds.level(t0), HoldOffLevel::Attributes);
    holds.pop();
    holds.pop(); // one pop too many leaves the bottom entry
    EXPECT_EQ(holds.level(t0), HoldOffLevel::None);
    holds.push(HoldOffLevel::Full, t0);
    EXPECT_EQ(holds.level(t0), HoldOffLevel::Full);
}

TEST(HoldOffSync, AHoldOlderThanTwoSecondsIsIgnored)
{
    const auto t0 = HoldOffSync::Clock::now();
    HoldOffSync holds;
    holds.push(HoldOffLevel::Full, t0);
    // Exactly two seconds still counts, and one millisecond more does not.
    EXPECT_TRUE(holds.anyHoldOffSync(t0 + 2s));
    EXPECT_FALSE(holds.anyHoldOffSync(t0 + 2001ms));
    // A fresh hold on top governs again.
    holds.push(HoldOffLevel::Size, t0 + 3s);
    EXPECT_TRUE(holds.sizeHoldOffSync(t0 + 4s));
    holds.pop();
    // The full hold below was re-stamped by the query at 2.001 s.
    EXPECT_TRUE(holds.anyHoldOffSync(t0 + 4s));
    // The new stamp is 2001 ms, so the age was 1999 ms at 4 s and is 2099 ms here, past the limit.
    EXPECT_FALSE(holds.anyHoldOffSync(t0 + 4100ms));
}

TEST(HoldOffSync, AStaleHoldAnswersNoneOnceAndCountsAgainForTwoSeconds)
{
    auto fakeNow = HoldOffSync::Clock::now();
    HoldOffSync holds([&fakeNow] { return fakeNow; });
    // Each row: advance the fake clock, then query the level in force.
    const struct {
        const char *name;
        std::chrono::milliseconds advance;
        HoldOffLevel expected;
    } steps[] = {
        {"fresh", 0ms, HoldOffLevel::Full},
        {"stale after 2.5 s answers none", 2500ms, HoldOffLevel::None},
        {"re-stamped at once", 0ms, HoldOffLevel::Full},
        {"still within the new 2 s", 1900ms, HoldOffLevel::Full},
        {"stale again", 200ms, HoldOffLevel::None},
        {"and once more in force", 10ms, HoldOffLevel::Full},
    };
    holds.push(HoldOffLevel::Full);
    // The clock adds up over the rows: the hold goes stale at 2500 ms and is stamped there, is
    // 1900 ms old at 4400, stale again at 4600, and 10 ms old at 4610.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        fakeNow += step.advance;
        EXPECT_EQ(holds.level(), step.expected);
    }
    holds.clear();
    // Clearing keeps the bottom entry, so the depth is 1 and not 0.
    EXPECT_EQ(holds.depth(), 1u);
    EXPECT_EQ(holds.level(), HoldOffLevel::None);
}
