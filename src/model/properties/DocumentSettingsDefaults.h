// The application's side of the document settings sheets: the master properties that new
// drawings start from, the numbering and time format defaults they copy, the last numbering run
// and the Repeat command of the Edit menu. The application delegate implements it; each setter also records its value
// in the application state, so that the next start-up reads it back. A drawing reaches the
// program's through its services (DocumentServices::settingsDefaults).
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

class CLVDisplayDetails;
class CLVNumerate;
class CLVTimeFormat;

class DocumentSettingsDefaults {
public:
    virtual ~DocumentSettingsDefaults() = default;

    // The master properties' property list; none without master properties. A dictionary with
    // entries makes them anew, an empty one removes them.
    [[nodiscard]] virtual std::optional<PlistDictionary> propertiesDefault() const = 0;
    virtual void setPropertiesDefault(const PlistDictionary &properties) = 0;
    [[nodiscard]] virtual const CLVNumerate &defaultNumerate() const = 0;
    virtual void setDefaultNumerate(const CLVNumerate &numerate) = 0;
    [[nodiscard]] virtual const CLVTimeFormat &defaultTimeFormat() const = 0;
    virtual void setDefaultTimeFormat(const CLVTimeFormat &format) = 0;
    // The settings of the last numbering run of any drawing, which Repeat uses; nullptr before
    // the first run. Kept for the run, never stored.
    [[nodiscard]] virtual const CLVNumerate *lastRunNumerate() const = 0;
    virtual void setLastRunNumerate(const CLVNumerate &numerate) = 0;
    // Offers the action as the Edit menu's Repeat item under the name, enabled by the test.
    virtual void logRepeat(std::function<void()> action, std::function<bool()> enable, const QString &menuName)
    {
        (void)action;
        (void)enable;
        (void)menuName;
    }

    // --- display details ---
    // The display details new drawings copy, and their replacement by a copy of the given ones,
    // recorded under "DefaultDisplayGraphicDetails.Calvorn".
    [[nodiscard]] virtual const CLVDisplayDetails &defaultDisplayDetails() const = 0;
    virtual void setDefaultDisplayDetails(const CLVDisplayDetails &details) = 0;

    // --- the details drawer's pin for several graphics ---
    // The pin position code (0-8) new drawings take, recorded under "PinPosition" by its
    // unlocalised name ("Top Left", the default, removes the key).
    virtual void setDefaultPinGridRefPosition(std::int32_t position) = 0;

    // --- the details drawer's arc report ---
    // What every arc page's size field shows and edits, for the whole application: 0 "Radius",
    // 1 "Length", 2 "Angle", 3 "Median", 4 "Chord"; a change is recorded under "ArcReport" by
    // its unlocalised name.
    [[nodiscard]] virtual std::int32_t arcReport() const = 0;
    virtual void setArcReport(std::int32_t report) = 0;
};

} // namespace velloran
