// While one lives on this thread, whoever changes graphics announces each change at once
// (didChange), as the import's scaling of a whole drawing does: a text area changed meanwhile
// starts no typing watch to announce the change again once typing stops. Each watch is a timer
// of the thread's, and the timers of a drawing of many texts cost their registration each.
// Implemented here; read by the text areas (CLVTextArea::restartTypingWatch).
#pragma once

namespace velloran {

class ChangesAnnouncedAtOnce {
public:
    ChangesAnnouncedAtOnce() { ++depth(); }
    ~ChangesAnnouncedAtOnce() { --depth(); }
    ChangesAnnouncedAtOnce(const ChangesAnnouncedAtOnce &) = delete;
    ChangesAnnouncedAtOnce &operator=(const ChangesAnnouncedAtOnce &) = delete;

    [[nodiscard]] static bool inEffect() { return depth() > 0; }

private:
    static int &depth()
    {
        thread_local int held = 0;
        return held;
    }
};

} // namespace velloran
