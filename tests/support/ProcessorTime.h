#pragma once
// Bounds on what a test's own code spends, for the tests that check a hostile input is refused
// before the heavy work starts: the processor time of this process, which other processes of a
// busy machine do not stretch as they stretch the time on the wall. A wait for a condition is a
// wait with a generous cap instead (kConditionWaitMilliseconds), never a bound on time.
#include <cstdint>
#include <ctime>

namespace velloran::test {

// The longest a test waits for a condition that comes in milliseconds when the machine is quiet:
// it only catches what never comes.
inline constexpr int kConditionWaitMilliseconds = 30000;

// The processor time this process has used so far, in milliseconds.
[[nodiscard]] inline std::int64_t processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace velloran::test
