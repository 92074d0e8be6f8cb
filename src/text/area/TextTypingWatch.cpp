#include "text/area/TextTypingWatch.h"

#include "model/document/DocumentServices.h"

#include <QTimer>

#include <cmath>

namespace velloran {

namespace {

class QtTextTypingWatch final : public TextTypingWatch {
public:
    QtTextTypingWatch()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The action may restart the watch or end the area: take it out first.
            std::function<void()> action = std::move(action_);
            action_ = nullptr;
            if (action)
                action();
        });
    }
    void restart(double seconds, std::function<void()> action) override
    {
        action_ = std::move(action);
        timer_.start(static_cast<int>(std::lround(std::max(0.0, seconds) * 1000)));
    }
    void stop() override
    {
        timer_.stop();
        action_ = nullptr;
    }
    [[nodiscard]] bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> action_;
};

} // namespace

std::unique_ptr<TextTypingWatch> makeTextTypingWatch(const DocumentServices &services)
{
    if (services.typingWatches)
        return services.typingWatches();
    return std::make_unique<QtTextTypingWatch>();
}

} // namespace velloran
