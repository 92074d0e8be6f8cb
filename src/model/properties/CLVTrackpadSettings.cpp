#include "model/properties/CLVTrackpadSettings.h"

#include "model/properties/SettingsText.h"

#include <algorithm>

namespace velloran {

void CLVTrackpadSettings::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The flags are spelled "TrackPad", the numbers "Trackpad", as the stored settings spell them.
    const auto flag = [&propertyList](const char *key, bool &field) {
        if (propertyList.contains(settingsKey(key)))
            field = settingsIsYes(propertyList.value(settingsKey(key)));
    };
    const auto count = [&propertyList](const char *key, unsigned &field) {
        if (const std::optional<std::int32_t> value = settingsInt32(propertyList, key))
            field = unsigned(std::max(*value, 0));
    };
    const auto speed = [&propertyList](const char *key, double &field) {
        if (const std::optional<QString> text = settingsText(propertyList, key))
            field = text->trimmed().toDouble();
    };
    flag("GesturesOnTrackPad", gesturesOnTrackpad);
    flag("RotateOnTrackPad", rotateOnTrackpad);
    flag("ZoomOnTrackPad", zoomOnTrackpad);
    flag("ExpandOnTrackPad", expandOnTrackpad);
    count("RotateThresholdTrackpad", rotateThresholdTrackpad);
    count("MagnifyThresholdTrackpad", magnifyThresholdTrackpad);
    speed("RotateSpeedTrackpad", rotateSpeedTrackpad);
    speed("ZoomSpeedTrackpad", zoomSpeedTrackpad);
    speed("ExpandSpeedTrackpad", expandSpeedTrackpad);
}

} // namespace velloran
