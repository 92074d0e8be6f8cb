// The document settings defaults as the application delegate keeps them: each change is
// recorded in the application state ("MasterDocumentProperties.Calvorn",
// "DefaultNumerate.Calvorn", "DefaultTimeFormat.Calvorn", "DefaultDisplayGraphicDetails.Calvorn", "PinPosition", "ArcReport"). The Repeat item goes to a registrar
// that the menus install; without one nothing is offered. The last numbering run, which that
// Repeat performs, is kept here for the run and recorded nowhere.
#pragma once

#include "model/properties/CLVNumerate.h"
#include "model/properties/DocumentSettingsDefaults.h"

#include <optional>

namespace velloran {

class CLVAppDelegate;

class AppDocumentSettingsDefaults final : public DocumentSettingsDefaults {
public:
    using RepeatRegistrar = std::function<void(std::function<void()> action, std::function<bool()> enable,
                                               const QString &menuName)>;

    // The delegate must outlive this object.
    explicit AppDocumentSettingsDefaults(CLVAppDelegate &delegate) : delegate_(delegate) {}

    [[nodiscard]] std::optional<PlistDictionary> propertiesDefault() const override;
    void setPropertiesDefault(const PlistDictionary &properties) override;
    [[nodiscard]] const CLVNumerate &defaultNumerate() const override;
    void setDefaultNumerate(const CLVNumerate &numerate) override;
    [[nodiscard]] const CLVNumerate *lastRunNumerate() const override { return lastRun_ ? &*lastRun_ : nullptr; }
    void setLastRunNumerate(const CLVNumerate &numerate) override { lastRun_ = numerate; }
    [[nodiscard]] const CLVTimeFormat &defaultTimeFormat() const override;
    void setDefaultTimeFormat(const CLVTimeFormat &format) override;
    void logRepeat(std::function<void()> action, std::function<bool()> enable, const QString &menuName) override;
    [[nodiscard]] const CLVDisplayDetails &defaultDisplayDetails() const override;
    void setDefaultDisplayDetails(const CLVDisplayDetails &details) override;
    void setDefaultPinGridRefPosition(std::int32_t position) override;
    [[nodiscard]] std::int32_t arcReport() const override;
    void setArcReport(std::int32_t report) override;

    void setRepeatRegistrar(RepeatRegistrar registrar) { registrar_ = std::move(registrar); }

private:
    CLVAppDelegate &delegate_;
    RepeatRegistrar registrar_;
    std::optional<CLVNumerate> lastRun_;
};

} // namespace velloran
