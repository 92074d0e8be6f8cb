// The application's side of the drawing windows' touch bar (ui/touchbar/TouchBarHosts.h): its
// images, the front window's full-screen state, whether the clipboard offers a new drawing, and
// the cursor toggles, which flip the live cursor settings and store them as the cursor sheet's
// OK does (held by the delegate, recorded, made live, the open drawings' pointers chosen again).
#pragma once

#include "model/properties/CLVCursorSettings.h"
#include "ui/touchbar/TouchBarHosts.h"

#include <functional>
#include <optional>

namespace velloran {

class AppDocumentWindows;
class CLVAppDelegate;

class AppTouchBarApplication final : public TouchBarApplicationHost {
public:
    // The pointers of the open drawings are chosen again by cursorSettingsApplied.
    AppTouchBarApplication(CLVAppDelegate &delegate, AppDocumentWindows &windows, std::function<void()> cursorSettingsApplied);

    [[nodiscard]] bool hasImageNamed(const QString &name) const override;
    [[nodiscard]] bool mainWindowIsDrawingInFullScreen() const override;
    [[nodiscard]] bool clipboardOffersNewFromClipboard() const override;
    // The delegate always has live settings.
    bool loadCursorSettings() override { return true; }
    [[nodiscard]] bool cursorReadoutOn() const override { return shown().readOuts; }
    void setCursorReadoutOn(bool on) override;
    [[nodiscard]] int extendedCursorKind() const override { return shown().extendedCursorCursor; }
    void setExtendedCursorKind(int kind) override;
    [[nodiscard]] PlistDictionary cursorSettingsPropertyList() const override;
    void setCursorSettingsDefaultProperties(const PlistDictionary &properties) override;
    void recordApplicationState(const QString &key, const PlistValue &value) override;
    void reloadCursorSettings() override;

private:
    // The live settings with the toggles made since the last reload.
    [[nodiscard]] const CLVCursorSettings &shown() const;
    CLVCursorSettings &edited();

    CLVAppDelegate &delegate_;
    AppDocumentWindows &windows_;
    const std::function<void()> cursorSettingsApplied_;
    std::optional<CLVCursorSettings> edited_;
};

} // namespace velloran
