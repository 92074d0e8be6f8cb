#include "platform/OtherProcessorThread.h"

#include <gtest/gtest.h>

#include <atomic>

#include <sched.h>

namespace velloran {
namespace {

cpu_set_t threadAffinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(pthread_getaffinity_np(pthread_self(), sizeof set, &set), 0);
    return set;
}

// Runs the test body on a thread limited to `processors` of the process's, and puts it back.
class LimitedProcessors {
public:
    explicit LimitedProcessors(const cpu_set_t &processors) : before_(threadAffinity())
    {
        EXPECT_EQ(pthread_setaffinity_np(pthread_self(), sizeof processors, &processors), 0);
    }
    ~LimitedProcessors() { (void)pthread_setaffinity_np(pthread_self(), sizeof before_, &before_); }

private:
    cpu_set_t before_;
};

TEST(OtherProcessorThread, runsItsWorkWithTheStartersProcessorsAndIsJoined)
{
    const cpu_set_t allowed = threadAffinity();
    std::atomic<bool> ran{false};
    cpu_set_t inside;
    CPU_ZERO(&inside);
    {
        OtherProcessorThread thread([&] {
            inside = threadAffinity();
            ran = true;
        });
        EXPECT_TRUE(thread.joinable());
        thread.join();
        EXPECT_FALSE(thread.joinable());
        EXPECT_TRUE(ran);
    }
    // Placed elsewhere only to start: once it runs, every processor the starter may use is its.
    EXPECT_TRUE(CPU_EQUAL(&inside, &allowed));

    // Destroyed without a join, it waits for the work.
    ran = false;
    {
        OtherProcessorThread thread([&] { ran = true; });
    }
    EXPECT_TRUE(ran);
}

TEST(OtherProcessorThread, startsOnTheOneProcessorAStarterLimitedToOneMayUse)
{
    const int here = sched_getcpu();
    ASSERT_GE(here, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    const LimitedProcessors limited(one);
    cpu_set_t inside;
    CPU_ZERO(&inside);
    std::atomic<bool> ran{false};
    OtherProcessorThread thread([&] {
        inside = threadAffinity();
        ran = true;
    });
    thread.join();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(CPU_EQUAL(&inside, &one));
}

TEST(OtherProcessorThread, aMovedThreadIsJoinedByItsNewOwner)
{
    std::atomic<int> done{0};
    OtherProcessorThread first([&] { ++done; });
    OtherProcessorThread second(std::move(first));
    EXPECT_FALSE(first.joinable());
    EXPECT_TRUE(second.joinable());
    // Taking another thread joins the one it held.
    second = OtherProcessorThread([&] { ++done; });
    EXPECT_GE(done.load(), 1);
    second.join();
    EXPECT_EQ(done.load(), 2);
}

} // namespace
} // namespace velloran
