// The one-shot timer a text area restarts on every change of its contents, so that a burst of
// edits is announced once, a while after the last one. The drawing's services make it
// (DocumentServices::typingWatches) so that tests run it on a fake clock; without a maker the
// text area takes a watch of text/area/TextTypingWatch.h, one of many sharing one timer.
#pragma once

#include <functional>
#include <memory>

namespace velloran {

class TextTypingWatch {
public:
    virtual ~TextTypingWatch() = default;
    // Cancels any pending call and calls the action once after the given seconds.
    virtual void restart(double seconds, std::function<void()> action) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
};

using TextTypingWatchFactory = std::function<std::unique_ptr<TextTypingWatch>()>;

} // namespace velloran
