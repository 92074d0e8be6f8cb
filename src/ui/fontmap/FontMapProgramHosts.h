// The font map window as the window program installs it: its host over the application delegate
// (the current set, the recorded set name, the embedded-glyph preference), and the model's sync
// after a foreign drawing was read, which shows the drawing's fonts in the visible window.
#pragma once

#include "model/hosts/FontMapSyncHost.h"
#include "ui/fontmap/FontMapWindowHost.h"

namespace velloran {

class CLVAppDelegate;

class AppFontMapWindowHost final : public FontMapWindowHost {
public:
    AppFontMapWindowHost(CLVAppDelegate &delegate, FontMapAlertPresenter &alerts) : delegate_(delegate), alerts_(alerts) {}

    [[nodiscard]] std::shared_ptr<CLVFontMapSet> currentFontMapSet() const override;
    void setCurrentFontMapSet(std::shared_ptr<CLVFontMapSet> set) override;
    void recordFontMapSetName(const QString &name) override;
    [[nodiscard]] bool preferEmbeddedGlyphs() const override;
    void setPreferEmbeddedGlyphs(bool prefer) override;
    [[nodiscard]] FontMapAlertPresenter *fontMapAlerts() const override { return &alerts_; }

private:
    CLVAppDelegate &delegate_;
    FontMapAlertPresenter &alerts_;
};

class FontMapWindowSync final : public FontMapSyncHost {
public:
    [[nodiscard]] bool fontMapWindowVisible() const override;
    void syncFontMapsAfterRead(FileTypeCode type, FontMapDirection direction, CLVDocument &document) override;
};

} // namespace velloran
