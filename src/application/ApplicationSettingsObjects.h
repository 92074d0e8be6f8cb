// The settings objects the application delegate owns for new drawings whose subsystems are not
// built yet (the export options are the formats library's, formats/export/; the copy-and-paste
// preferences are CLVCopyPastePref.h; the numbering, the time format, the display details and
// the master document properties are the model's, model/properties/). Each is made new with no entries, keeps the
// stored dictionary it loads and writes it back, so that the application state round-trips
// settings this build does not understand yet. Each kind moves to its own subsystem, which gives
// it its fields and factory values, when that subsystem lands.
#pragma once

#include "platform/PropertyList.h"

#include <QObject>
#include <QPointer>

#include <vector>

#include <cstdint>

namespace velloran {

class KeptSettingsObject {
public:
    virtual ~KeptSettingsObject() = default;

    // The entries loaded so far; empty for a new object.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return values_; }
    // Adds the entries, replacing those of the same keys.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

protected:
    KeptSettingsObject() = default;
    KeptSettingsObject(const KeptSettingsObject &) = default;
    KeptSettingsObject &operator=(const KeptSettingsObject &) = default;

private:
    PlistDictionary values_;
};

// The window-shade command last applied to the palettes, with the palettes it changed and the
// frame height each had, so that the same command again puts them back: 883 none, 884 to 893 a
// command (Furl All to Unfurl Front). The windows are held weakly: one closed and deleted since
// drops out, and none is kept alive by the pending command. src/ui performs the commands
// (WindowShadeCommands.h).
class CLVPendingWindowShade {
public:
    static constexpr std::int32_t kNoWindowShade = 883;
    struct PendingPalette {
        QPointer<QObject> window;
        double height = 0;
    };

    [[nodiscard]] std::int32_t windowShadePending() const { return pending_; }
    void setWindowShadePending(std::int32_t command) { pending_ = command; }
    [[nodiscard]] const std::vector<PendingPalette> &pendingPalettes() const { return palettes_; }
    void setPendingPalettes(std::vector<PendingPalette> palettes) { palettes_ = std::move(palettes); }
    // Nothing pending; no window changes.
    void clearPendingWindowShade()
    {
        pending_ = kNoWindowShade;
        palettes_.clear();
    }

private:
    std::int32_t pending_ = kNoWindowShade;
    std::vector<PendingPalette> palettes_;
};

} // namespace velloran
