/*
 * Writes the trackpad settings to a property list and reads them back into the same object.
 * Loading brings numbers into their allowed range and leaves a setting alone when its key is
 * missing, so a partial dictionary changes only what it names. A separate function limits a single
 * speed to the same bounds.
 */
#include "model/properties/CLVTrackpadSettings.h"

#include "model/properties/SettingsText.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The flags are spelled "TrackPad", the numbers "Trackpad", as the stored settings spell them.
constexpr char kGesturesKey[] = "GesturesOnTrackPad";
constexpr char kRotateKey[] = "RotateOnTrackPad";
constexpr char kZoomKey[] = "ZoomOnTrackPad";
constexpr char kExpandKey[] = "ExpandOnTrackPad";
// The differing capital matters, since these texts are the lookup keys for both saving and
// loading.
constexpr char kRotateThresholdKey[] = "RotateThresholdTrackpad";
constexpr char kMagnifyThresholdKey[] = "MagnifyThresholdTrackpad";
constexpr char kRotateSpeedKey[] = "RotateSpeedTrackpad";
constexpr char kZoomSpeedKey[] = "ZoomSpeedTrackpad";
constexpr char kExpandSpeedKey[] = "ExpandSpeedTrackpad";

} // namespace

PlistDictionary CLVTrackpadSettings::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(settingsKey(kGesturesKey), settingsYesNo(gesturesOnTrackpad));
    dictionary.insert(settingsKey(kRotateKey), settingsYesNo(rotateOnTrackpad));
    dictionary.insert(settingsKey(kZoomKey), settingsYesNo(zoomOnTrackpad));
    dictionary.insert(settingsKey(kExpandKey), settingsYesNo(expandOnTrackpad));
    dictionary.insert(settingsKey(kRotateThresholdKey), settingsInteger(rotateThresholdTrackpad));
    dictionary.insert(settingsKey(kMagnifyThresholdKey), settingsInteger(magnifyThresholdTrackpad));
    dictionary.insert(settingsKey(kRotateSpeedKey), settingsNumber(rotateSpeedTrackpad));
    dictionary.insert(settingsKey(kZoomSpeedKey), settingsNumber(zoomSpeedTrackpad));
    dictionary.insert(settingsKey(kExpandSpeedKey), settingsNumber(expandSpeedTrackpad));
    return dictionary;
}

void CLVTrackpadSettings::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const auto flag = [&propertyList](const char *key, bool &field) {
        if (propertyList.contains(settingsKey(key)))
            field = settingsIsYes(propertyList.value(settingsKey(key)));
    };
    // Negative counts become 0 before the cast; without that, -3 would turn into a huge unsigned
    // threshold. No readable value leaves the field as it was.
    const auto count = [&propertyList](const char *key, unsigned &field) {
        if (const std::optional<std::int32_t> value = settingsInt32(propertyList, key))
            field = unsigned(std::max(*value, 0));
    };
    // The key is tested first because the call below returns a number in every case, and a missing
    // key would otherwise overwrite the current speed.
    const auto speed = [&propertyList](const char *key, double &field) {
        if (propertyList.contains(settingsKey(key)))
            field = settingsDoubleInRange(propertyList, key, kLowestSpeed, kHighestSpeed, kFactorySpeed);
    };
    flag(kGesturesKey, gesturesOnTrackpad);
    flag(kRotateKey, rotateOnTrackpad);
    flag(kZoomKey, zoomOnTrackpad);
    flag(kExpandKey, expandOnTrackpad);
    count(kRotateThresholdKey, rotateThresholdTrackpad);
    count(kMagnifyThresholdKey, magnifyThresholdTrackpad);
    speed(kRotateSpeedKey, rotateSpeedTrackpad);
    speed(kZoomSpeedKey, zoomSpeedTrackpad);
    speed(kExpandSpeedKey, expandSpeedTrackpad);
}

double CLVTrackpadSettings::allowedSpeed(double speed)
{
    // NaN has to be caught before the clamp, which would pass it through, as comparisons with NaN
    // are false. Infinity counts as not finite too, so even positive infinity gives the lowest
    // speed, while a large finite value gives the highest.
    return std::isfinite(speed) ? std::clamp(speed, kLowestSpeed, kHighestSpeed) : kLowestSpeed;
}

} // namespace velloran
