// The one-shot timer a text area restarts on every change of its contents, so that a burst of
// edits is announced once, a while after the last one. Behind an interface so that tests run it
// on a fake clock; the real one is a single-shot QTimer on the main thread.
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

// Makes the watches of text areas made from now on; none restores the QTimer watch.
void setTextTypingWatchFactory(TextTypingWatchFactory factory);
[[nodiscard]] std::unique_ptr<TextTypingWatch> makeTextTypingWatch();

} // namespace velloran
