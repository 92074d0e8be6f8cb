// Typing watches on a fake clock: an area's watch fires when the test advances the clock past its
// due time. It makes the watches of the drawings of the services it is given; declare it after
// them and before the drawings.
#pragma once

#include "model/hosts/DocumentServices.h"

#include <memory>
#include <vector>

namespace velloran::test {

class FakeTypingClock {
public:
    explicit FakeTypingClock(DocumentServices &services)
    {
        services.typingWatches = [this] { return std::make_unique<Watch>(*this); };
    }
    FakeTypingClock(const FakeTypingClock &) = delete;
    FakeTypingClock &operator=(const FakeTypingClock &) = delete;

    [[nodiscard]] double now() const { return now_; }
    // Moves the clock on, firing every watch that falls due on the way, in time order.
    void advance(double seconds)
    {
        const double end = now_ + seconds;
        for (;;) {
            Watch *next = nullptr;
            for (Watch *watch : watches_)
                if (watch->armed && watch->due <= end && (next == nullptr || watch->due < next->due))
                    next = watch;
            if (next == nullptr)
                break;
            now_ = next->due;
            next->armed = false;
            auto action = std::move(next->action);
            if (action)
                action();
        }
        now_ = end;
    }

private:
    struct Watch final : TextTypingWatch {
        explicit Watch(FakeTypingClock &clock) : clock(clock) { clock.watches_.push_back(this); }
        ~Watch() override { std::erase(clock.watches_, this); }
        void restart(double seconds, std::function<void()> newAction) override
        {
            due = clock.now_ + seconds;
            action = std::move(newAction);
            armed = true;
        }
        void stop() override { armed = false; }
        [[nodiscard]] bool isActive() const override { return armed; }
        FakeTypingClock &clock;
        double due = 0;
        bool armed = false;
        std::function<void()> action;
    };
    double now_ = 0;
    std::vector<Watch *> watches_;
};

} // namespace velloran::test
