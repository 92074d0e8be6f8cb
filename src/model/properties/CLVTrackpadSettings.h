// CLVTrackpadSettings: which trackpad gestures act on the canvas, how many events they take to
// be recognised and how fast they act. The application delegate holds the user's (stored in the
// application state under "TrackpadSettings.Calvorn"), the trackpad sheet edits a copy, and the
// canvas takes them afresh when a gesture begins; these are the factory values.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

struct CLVTrackpadSettings {
    // What the sheet lets a speed be; a stored one is held to the same, since a speed of NaN or
    // 1e9 would give the graphics a NaN or huge rotation and scale.
    static constexpr double kLowestSpeed = 0.2;
    static constexpr double kHighestSpeed = 10.0;
    static constexpr double kFactorySpeed = 2.0;
    static constexpr unsigned kFactoryThreshold = 2;

    bool gesturesOnTrackpad = false;
    bool rotateOnTrackpad = true;
    bool zoomOnTrackpad = true;
    bool expandOnTrackpad = true;
    unsigned rotateThresholdTrackpad = kFactoryThreshold;
    unsigned magnifyThresholdTrackpad = kFactoryThreshold;
    double rotateSpeedTrackpad = kFactorySpeed;
    double zoomSpeedTrackpad = kFactorySpeed;
    double expandSpeedTrackpad = kFactorySpeed;

    friend bool operator==(const CLVTrackpadSettings &, const CLVTrackpadSettings &) = default;

    // The nine keys: the flags spelled "...TrackPad" as "YES" or "NO", the thresholds as decimal
    // text, the speeds as number text.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // The stored settings: each present key sets its field, a flag on exactly for "YES", a
    // threshold to the text's integer (unclamped; allowedThresholdCount holds it in range where it
    // is used and when the sheet shows it), a speed to the text's number held to 0.2 to 10 (no
    // finite number: the factory speed). Absent keys leave their fields as they are.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // A recognition threshold held between 2 and 10 events.
    [[nodiscard]] static unsigned allowedThresholdCount(unsigned count)
    {
        return count < 3 ? 2 : (count > 10 ? 10 : count);
    }
    // A speed as the sheet takes it: held to 0.2 to 10; no finite number gives 0.2.
    [[nodiscard]] static double allowedSpeed(double speed);
};

} // namespace velloran
