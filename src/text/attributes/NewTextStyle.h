// The application default text style: the style new text takes in drawings of the App font
// scope (and in Drawing and Layer scopes without a style of their own), which the Text menu's
// commands change while nothing is selected. It is kept in the user defaults inside
// "ApplicationStates.Calvorn" under "DefaultTextStyle.Calvorn" in the style's own stored form.
// Earlier versions kept a few traits of their own under a top-level "DefaultTextStyle.Calvorn";
// such an entry is read into the style once and then removed.
//
// Also here, because they need the font database: the style's trait queries and toggles.
#pragma once

#include "model/document/textstyle/CLVTextStyle.h"
#include "model/hosts/TextStyleLoading.h"

#include <cstdint>
#include <optional>

namespace velloran {

struct FontTraits;
struct TextRunAttributes;
class UserDefaults;

// The entry inside "ApplicationStates.Calvorn", and the older top-level one of the same name.
inline constexpr char kApplicationTextStyleKey[] = "DefaultTextStyle.Calvorn";

// The commands' view of the application style: its traits and line bits.
struct NewTextStyle {
    bool bold = false;
    bool italic = false;
    bool oblique = false;
    std::int32_t underline = 0;
    std::int32_t strike = 0;
    friend bool operator==(const NewTextStyle &, const NewTextStyle &) = default;
};

// The application style, kept in the application states of one user defaults. The window
// program makes one over the user's defaults and hands it to its canvases (TextServices), its
// palettes (CLVPanelServices) and its documents' application host; a test makes its own over
// the defaults it reads back. Main thread only, as the defaults it writes.
class ApplicationTextStyle {
public:
    // The defaults must outlive the style.
    explicit ApplicationTextStyle(UserDefaults &defaults);
    ApplicationTextStyle(const ApplicationTextStyle &) = delete;
    ApplicationTextStyle &operator=(const ApplicationTextStyle &) = delete;

    // The stored form (empty for the factory style), after folding in an older entry when there
    // is one.
    [[nodiscard]] PlistDictionary stored() const;
    // The style in force: the one replaced for this run when there is one, else the stored one
    // (its form, and the style; the factory style when none is stored).
    [[nodiscard]] PlistDictionary form() const;
    [[nodiscard]] CLVTextStylePtr style() const;
    // Records the style in the application states and writes the user defaults; it is then the
    // style in force.
    void record(const CLVTextStylePtr &style);
    // The style is in force until the next launch, or until one is recorded, without being
    // recorded (the colour wells' changes with no text to take them); none puts the stored one
    // back in force.
    void replaceForRun(const CLVTextStylePtr &style);
    // Removes the recorded style from the application states: the factory style is in force.
    void removeStored();

    // The style's traits and lines, as the commands see them.
    [[nodiscard]] NewTextStyle traits() const;
    // Changes the style where the traits or lines differ from it (toggling each trait that
    // differs) and records it.
    void changeTraits(const NewTextStyle &wanted);

private:
    UserDefaults *defaults_;
    std::optional<PlistDictionary> forRun_;
};

// The style in force of a program's application style; without one (a canvas or a palette made
// with no program around it), the factory style.
[[nodiscard]] CLVTextStylePtr applicationTextStyleOf(const ApplicationTextStyle *style);

// Trait queries of a style's font for new text: whether bold and italic can change (the font
// database gives another style for the trait), and its bold, italic and oblique states. The two
// overline slots stay off: a style has no overline.
[[nodiscard]] FontTraits checkTextStyleTraits(const CLVTextStyle &style);
// Toggles a font-manager trait (bold 2, italic 1) of the font for new text. A family the
// database has no such style for is left as it is; a family it lacks altogether (drawn through
// a substitute) takes the trait as a font request, which the substitute renders.
void textFontWithTrait(CLVMutableTextStyle &style, std::uint64_t trait);
inline void boldTextFont(CLVMutableTextStyle &style) { textFontWithTrait(style, 2); }
inline void italicTextFont(CLVMutableTextStyle &style) { textFontWithTrait(style, 1); }

// The text system's loaders of a style from typing attributes and from styled text
// (model/hosts/TextStyleLoading.h), for a program's document services.
[[nodiscard]] TextStyleLoaders textStyleLoadersOfTextSystem();

} // namespace velloran
