// CLVTrackpadSettings: which trackpad gestures act on the canvas, how many events they take to
// be recognised and how fast they act. The preferences keep the user's; these are the factory
// values.
#pragma once

#include "platform/PropertyList.h"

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

    // The stored settings (the application state's "TrackpadSettings.Calvorn"): each present key
    // sets its field, a flag on exactly for "YES", a threshold to the text's integer (unclamped;
    // allowedThresholdCount holds it in range where it is used), a speed to the text's number.
    // Absent keys leave their fields as they are.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // A recognition threshold held between 2 and 10 events.
    [[nodiscard]] static unsigned allowedThresholdCount(unsigned count)
    {
        return count < 3 ? 2 : (count > 10 ? 10 : count);
    }
};

} // namespace velloran
