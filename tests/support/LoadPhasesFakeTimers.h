// One-shot load timers under the test's control: nothing fires until the test moves the clock.
#pragma once

#include "model/document/DocumentLoadPhases.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace velloran::test {

// One-shot timers that fire only when the test moves the clock.
class FakeLoadTimers final : public LoadTimerSource {
public:
    TimerId scheduleOnce(double seconds, std::function<void()> action) override
    {
        const TimerId id = ++lastId_;
        pending_[id] = {now_ + seconds, std::move(action)};
        delays_.push_back(seconds);
        return id;
    }
    void cancel(TimerId id) override { pending_.erase(id); }

    // Runs, in time order, every timer due within the next seconds (timers they schedule too).
    void advance(double seconds)
    {
        const double until = now_ + seconds;
        for (int guard = 0; guard < 1000; ++guard) {
            auto next = std::min_element(pending_.begin(), pending_.end(),
                                         [](const auto &a, const auto &b) { return a.second.due < b.second.due; });
            if (next == pending_.end() || next->second.due > until + 1e-9)
                break;
            now_ = next->second.due;
            std::function<void()> action = std::move(next->second.action);
            pending_.erase(next);
            action();
        }
        now_ = until;
    }
    // Runs every step in time order until none is left (or a cap is reached), letting the
    // background work finish before each step, as the real intervals would.
    void runAll(const std::function<void()> &beforeEachStep)
    {
        for (int guard = 0; guard < 1000 && !pending_.empty(); ++guard) {
            beforeEachStep();
            auto next = std::min_element(pending_.begin(), pending_.end(),
                                         [](const auto &a, const auto &b) { return a.second.due < b.second.due; });
            advance(next->second.due - now_);
        }
    }
    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }
    [[nodiscard]] const std::vector<double> &delays() const { return delays_; }

private:
    struct Pending {
        double due;
        std::function<void()> action;
    };
    double now_ = 0;
    TimerId lastId_ = 0;
    std::map<TimerId, Pending> pending_;
    std::vector<double> delays_;
};

} // namespace velloran::test
