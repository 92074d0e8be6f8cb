// CLVTrackpadSettings: which trackpad gestures act on the canvas, how many events they take to
// be recognised and how fast they act. The preferences keep the user's; these are the factory
// values.
#pragma once

namespace velloran {

struct CLVTrackpadSettings {
    bool gesturesOnTrackpad = false;
    bool rotateOnTrackpad = true;
    bool zoomOnTrackpad = true;
    bool expandOnTrackpad = true;
    unsigned rotateThresholdTrackpad = 2;
    unsigned magnifyThresholdTrackpad = 2;
    double rotateSpeedTrackpad = 2.0;
    double zoomSpeedTrackpad = 2.0;
    double expandSpeedTrackpad = 2.0;

    // A recognition threshold held between 2 and 10 events.
    [[nodiscard]] static unsigned allowedThresholdCount(unsigned count)
    {
        return count < 3 ? 2 : (count > 10 ? 10 : count);
    }
};

} // namespace velloran
