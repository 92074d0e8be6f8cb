// The application's document settings defaults, kept in memory, with the last numbering run and
// the Repeat item it was asked to offer.
#pragma once

#include "model/hosts/DocumentApplicationHost.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"
#include "model/properties/DocumentSettingsDefaults.h"

namespace velloran::test {

// Holds each setting in a public field that the setters overwrite and the getters read, so a test
// can arrange or check it without going through the interface. Several getters return references
// or pointers into the object, which must outlive their readers and show later changes.
// DefaultDisplayDetailsHost reads the display details from the same object.
class FakeSettingsDefaults : public DocumentSettingsDefaults {
public:
    std::optional<PlistDictionary> propertiesDefault() const override { return master; }
    void setPropertiesDefault(const PlistDictionary &properties) override
    {
        // An empty dictionary clears the default, so propertiesDefault then answers nullopt rather
        // than an empty dictionary.
        master = properties.isEmpty() ? std::nullopt : std::optional<PlistDictionary>(properties);
    }
    const CLVNumerate &defaultNumerate() const override { return numerate; }
    void setDefaultNumerate(const CLVNumerate &settings) override { numerate = settings; }
    // Null until a run is stored. The pointer leads into lastRun, so resetting that optional
    // leaves it dangling.
    const CLVNumerate *lastRunNumerate() const override { return lastRun ? &*lastRun : nullptr; }
    void setLastRunNumerate(const CLVNumerate &settings) override { lastRun = settings; }
    const CLVTimeFormat &defaultTimeFormat() const override { return timeFormat; }
    void setDefaultTimeFormat(const CLVTimeFormat &format) override { timeFormat = format; }
    void logRepeat(std::function<void()> action, std::function<bool()> enable, const QString &menuName) override
    {
        // The callables are only stored; the test calls them itself. A later call replaces the
        // earlier action, enabler and name together.
        repeatAction = std::move(action);
        repeatEnabled = std::move(enable);
        repeatName = menuName;
    }

    const CLVDisplayDetails &defaultDisplayDetails() const override { return displayDetails; }
    void setDefaultDisplayDetails(const CLVDisplayDetails &details) override { displayDetails = details; }
    void setDefaultPinGridRefPosition(std::int32_t position) override { pinGridRefPosition = position; }
    std::int32_t arcReport() const override { return arcReportCode; }
    void setArcReport(std::int32_t report) override { arcReportCode = report; }

    std::optional<PlistDictionary> master;
    CLVDisplayDetails displayDetails;
    CLVNumerate numerate;
    std::optional<CLVNumerate> lastRun;
    CLVTimeFormat timeFormat;
    std::function<void()> repeatAction;
    std::function<bool()> repeatEnabled;
    QString repeatName;
    std::int32_t pinGridRefPosition = 0;
    std::int32_t arcReportCode = 0;
};

// The application's side new drawings copy their display details from: those of the defaults.
class DefaultDisplayDetailsHost final : public DocumentApplicationHost {
public:
    // Keeps a reference, so the defaults must outlive this host.
    explicit DefaultDisplayDetailsHost(const FakeSettingsDefaults &defaults) : defaults_(defaults) {}
    // Points at the live field and is never null; a change to the defaults shows at the next read.
    const CLVDisplayDetails *defaultDisplayDetails() const override { return &defaults_.displayDetails; }

private:
    const FakeSettingsDefaults &defaults_;
};

} // namespace velloran::test
