// What the font map window needs of the application: the current font map set, which the window
// edits and replaces, the recorded set name for the next start, the application's preference
// for the glyphs embedded in SVG files, the character maps it shows, opens and removes, and the
// main menu whose item shows the window's check mark.
// The window program hands its own, over its delegate, to the shared window
// (CLVPanelServices::fontMapWindow).
//
// Main thread only.
#pragma once

#include <QString>

#include <memory>

namespace velloran {

class CLVFontMapSet;
class CharacterMapStore;
class FontMapAlertPresenter;
class MainMenuItems;

class FontMapWindowHost {
public:
    virtual ~FontMapWindowHost() = default;
    // The current set; none before one is made.
    [[nodiscard]] virtual std::shared_ptr<CLVFontMapSet> currentFontMapSet() const = 0;
    virtual void setCurrentFontMapSet(std::shared_ptr<CLVFontMapSet> set) = 0;
    // Records the name under "FontMapSetName" of the application states.
    virtual void recordFontMapSetName(const QString &name) = 0;
    [[nodiscard]] virtual bool preferEmbeddedGlyphs() const = 0;
    // Sets the preference and records it under "PreferEmbeddedGlyphs" ("YES", or no key for off).
    virtual void setPreferEmbeddedGlyphs(bool prefer) = 0;
    // Where the window's set operations tell their failures; none: they are only answered.
    [[nodiscard]] virtual FontMapAlertPresenter *fontMapAlerts() const = 0;
    // The main menu whose Font Map item is checked while the window shows; none in a program
    // without one.
    [[nodiscard]] virtual MainMenuItems *mainMenu() const = 0;
    // The character maps the window works on: in the program, those the readers of other formats
    // convert text with (CharacterMapStore::shared()).
    [[nodiscard]] virtual CharacterMapStore &characterMaps() const = 0;
};

} // namespace velloran
