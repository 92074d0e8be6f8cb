// A creation event source that also gives periodic events (type 16, kCreationEventPeriodic): on
// after the delay, then every period, until stopped or the source goes. The canvas's window
// source offers them; the creation loops start them for the numeric entry's caret.
#pragma once

namespace velloran {

class PeriodicCreationEvents {
public:
    virtual void startPeriodicEvents(double delaySeconds, double periodSeconds) = 0;
    virtual void stopPeriodicEvents() = 0;

protected:
    ~PeriodicCreationEvents() = default;
};

} // namespace velloran
