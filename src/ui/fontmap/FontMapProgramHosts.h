// The font map window as the window program installs it: its host over the application delegate
// (the current set, the recorded set name, the embedded-glyph preference), and the model's sync
// after a foreign drawing was read, which shows the drawing's fonts in the visible window.
#pragma once

#include "model/archive/CLVCharacterMap.h"
#include "model/hosts/FontMapSyncHost.h"
#include "ui/fontmap/FontMapWindowHost.h"

#include <functional>

namespace velloran {

class CLVAppDelegate;

class AppFontMapWindowHost final : public FontMapWindowHost {
public:
    // The main menu is asked for each time: the program makes it after the host.
    AppFontMapWindowHost(CLVAppDelegate &delegate, FontMapAlertPresenter &alerts, std::function<MainMenuItems *()> mainMenu)
        : delegate_(delegate), alerts_(alerts), mainMenu_(std::move(mainMenu))
    {
    }

    [[nodiscard]] std::shared_ptr<CLVFontMapSet> currentFontMapSet() const override;
    void setCurrentFontMapSet(std::shared_ptr<CLVFontMapSet> set) override;
    void recordFontMapSetName(const QString &name) override;
    [[nodiscard]] bool preferEmbeddedGlyphs() const override;
    void setPreferEmbeddedGlyphs(bool prefer) override;
    [[nodiscard]] FontMapAlertPresenter *fontMapAlerts() const override { return &alerts_; }
    [[nodiscard]] MainMenuItems *mainMenu() const override { return mainMenu_ ? mainMenu_() : nullptr; }
    [[nodiscard]] CharacterMapStore &characterMaps() const override { return CharacterMapStore::shared(); }

private:
    CLVAppDelegate &delegate_;
    FontMapAlertPresenter &alerts_;
    std::function<MainMenuItems *()> mainMenu_;
};

class FontMapWindowSync final : public FontMapSyncHost {
public:
    [[nodiscard]] bool fontMapWindowVisible() const override;
    void syncFontMapsAfterRead(FileTypeCode type, FontMapDirection direction, CLVDocument &document) override;
};

} // namespace velloran
