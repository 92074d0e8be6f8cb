// A scheduler on a fake clock: delayed calls wait until the test advances the clock past them.
// For the tests of src/application/, whose include root it needs.
#pragma once

#include "application/OneShotScheduler.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace velloran::test {

class FakeOneShotScheduler final : public OneShotScheduler {
public:
    void callAfter(double seconds, std::function<void()> action) override
    {
        calls_.push_back({now_ + seconds, std::move(action)});
        ++scheduledCount_;
    }

    [[nodiscard]] double now() const { return now_; }
    [[nodiscard]] int scheduledCount() const { return scheduledCount_; }
    [[nodiscard]] std::size_t pendingCount() const { return calls_.size(); }
    // The due time of the earliest pending call; the current time when none is pending.
    [[nodiscard]] double nextDue() const
    {
        double due = calls_.empty() ? now_ : calls_.front().due;
        for (const Call &call : calls_)
            due = std::min(due, call.due);
        return due;
    }

    // Moves the clock to the time and runs the calls that are due by then, earliest first
    // (calls they schedule run too when due).
    void advanceTo(double time)
    {
        for (;;) {
            auto next = calls_.end();
            for (auto it = calls_.begin(); it != calls_.end(); ++it) {
                if (it->due <= time && (next == calls_.end() || it->due < next->due))
                    next = it;
            }
            if (next == calls_.end())
                break;
            now_ = next->due;
            auto action = std::move(next->action);
            calls_.erase(next);
            action();
        }
        now_ = time;
    }

private:
    struct Call {
        double due;
        std::function<void()> action;
    };
    double now_ = 0;
    int scheduledCount_ = 0;
    std::vector<Call> calls_;
};

} // namespace velloran::test
