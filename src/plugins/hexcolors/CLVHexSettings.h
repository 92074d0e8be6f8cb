// The web and CSS colour page's choices: letter case, "#" prefix, component display, working
// colour space, view mode, colour lists, code snippet and drag type, and their property-list form,
// the page's settings file (HexSettingsFile.h). The coded values are stored by name:
//
//   entry form           10 "Uppercase", 20 "Lowercase"                                 10
//   component display    861 "Hex", 862 "Integer", 863 "Fraction", 864 "Code Snippet"   861
//   pick view mode       124 "Slider", 125 "Palette", 126 "Wheel" (the colour cube)      124
//   code drag type       917 "Color", 918 "Hex Code", 919 "RGB (CSS)", 920 "Code Snippet" 918
//   colour list token    12 "Browser Safe", 13 "CSS Keyword", 14 "SVG Keyword", 15 "CSS Keyword"
//   managed colour space 2-5 by the display names of generic RGB, Display P3, Adobe RGB (1998)
//                        and sRGB; Display P3 (3) is the default and is written as no key
//
// The file's keys are spelt as they have always been, "PickModeColorLists" for the view mode and
// "HexColorLlst" for the current list among them. Reading never refuses a file: a missing key
// leaves its setting, an unknown name gives the default, and a ring count is held to the range
// the page's buttons keep (4 to 17), since the colour cube needs at least two rings and draws
// about six times its square in triangles.
#pragma once

#include "plugins/hexcolors/CLVCodeSnippet.h"
#include "plugins/hexcolors/HexColorCodes.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

enum class HexPickViewMode : std::int32_t { Slider = 124, Palette = 125, Wheel = 126 };
enum class HexCodeDragType : std::int32_t { Color = 917, HexCode = 918, RgbCss = 919, CodeSnippet = 920 };
enum class HexColorListToken : std::int32_t { BrowserSafe = 12, CSSKeyword = 13, SVGKeyword = 14, CSSKeywordAgain = 15 };

inline constexpr char kHexSettingsManagedColorSpaceKey[] = "ManagedColorSpace";
inline constexpr char kHexSettingsComponentDisplayKey[] = "ComponentDisplay";
inline constexpr char kHexSettingsCodeSnippetsKey[] = "CodeSnippets";
inline constexpr char kHexSettingsCodeSnippetNameKey[] = "CodeSnippetName";
inline constexpr char kHexSettingsCodeDragTypeKey[] = "CodeDragType";
inline constexpr char kHexSettingsCreateColorListsKey[] = "CreateColorLists";
inline constexpr char kHexSettingsPickViewModeKey[] = "PickModeColorLists";
inline constexpr char kHexSettingsAddedColorListsKey[] = "AddedColorLists";
inline constexpr char kHexSettingsHexColorListKey[] = "HexColorLlst";
inline constexpr char kHexSettingsEntryFormKey[] = "EntryForm";
inline constexpr char kHexSettingsUsePoundSignKey[] = "UsePoundSign";
inline constexpr char kHexSettingsColorCubeRingsKey[] = "NColorCubeRings";

inline constexpr char kBrowserSafeColorListName[] = "Browser Safe";
inline constexpr char kCSSKeywordHexColorListName[] = "CSS Keyword";
inline constexpr char kSVGKeywordColorListName[] = "SVG Keyword";

// The ring counts the page's buttons keep, and the one a stored count is held to.
inline constexpr std::uint64_t kFewestColorCubeRings = 4;
inline constexpr std::uint64_t kMostColorCubeRings = 17;
// A stored list of names or snippets longer than this is cut: no page offers more.
inline constexpr Index kHexSettingsLongestList = 256;

class CLVHexSettings {
public:
    CLVHexSettings();

    [[nodiscard]] HexEntryForm entryForm() const { return entryForm_; }
    void setEntryForm(HexEntryForm form) { entryForm_ = form; }
    [[nodiscard]] bool usePoundSign() const { return usePoundSign_; }
    void setUsePoundSign(bool flag) { usePoundSign_ = flag; }
    [[nodiscard]] const QString &hexColorList() const { return hexColorList_; }
    void setHexColorList(const QString &name) { hexColorList_ = name; }
    [[nodiscard]] QStringList &activeColorLists() { return activeColorLists_; }
    [[nodiscard]] const QStringList &activeColorLists() const { return activeColorLists_; }
    [[nodiscard]] HexPickViewMode pickViewMode() const { return pickViewMode_; }
    void setPickViewMode(HexPickViewMode mode) { pickViewMode_ = mode; }
    [[nodiscard]] std::uint64_t nColorCubeRings() const { return nColorCubeRings_; }
    void setNColorCubeRings(std::uint64_t rings) { nColorCubeRings_ = rings; }
    [[nodiscard]] HexComponentDisplay componentDisplay() const { return componentDisplay_; }
    void setComponentDisplay(HexComponentDisplay display) { componentDisplay_ = display; }
    [[nodiscard]] const CodeSnippetList &codeSnippets() const { return codeSnippets_; }
    void setCodeSnippets(CodeSnippetList snippets) { codeSnippets_ = std::move(snippets); }
    [[nodiscard]] const QString &codeSnippetName() const { return codeSnippetName_; }
    void setCodeSnippetName(const QString &name) { codeSnippetName_ = name; }
    [[nodiscard]] bool createColorLists() const { return createColorLists_; }
    void setCreateColorLists(bool flag) { createColorLists_ = flag; }
    [[nodiscard]] HexCodeDragType codeDragType() const { return codeDragType_; }
    void setCodeDragType(HexCodeDragType type) { codeDragType_ = type; }
    [[nodiscard]] HexManagedColorSpace managedComponentColorSpace() const { return managedColorSpace_; }
    void setManagedComponentColorSpace(HexManagedColorSpace space) { managedColorSpace_ = space; }

    [[nodiscard]] static QString nameComponentDisplay(HexComponentDisplay display);
    [[nodiscard]] static HexComponentDisplay componentDisplayFromName(const QString &name);
    [[nodiscard]] static const QStringList &componentDisplayNames();
    [[nodiscard]] static QString nameEntryForm(HexEntryForm form);
    [[nodiscard]] static HexEntryForm entryFormFromName(const QString &name);
    [[nodiscard]] static const QStringList &entryFormNames();
    [[nodiscard]] static QString nameCodeDragType(HexCodeDragType type);
    [[nodiscard]] static HexCodeDragType codeDragTypeFromName(const QString &name);
    [[nodiscard]] static const QStringList &codeDragTypeNames();

    // The held snippets' names; the built-in snippets are taken and kept first when none are held.
    [[nodiscard]] QStringList codeSnippetNames();
    // The held snippet of the chosen name; else the first built-in snippet.
    [[nodiscard]] std::shared_ptr<const CLVCodeSnippet> codeSnippet() const;
    // Gives the settings the built-in snippets when they hold none, the first one chosen.
    void takeBuiltInSnippetsWhenNone();

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

private:
    HexEntryForm entryForm_ = HexEntryForm::Uppercase;
    bool usePoundSign_ = true;
    QString hexColorList_;
    QStringList activeColorLists_;
    HexPickViewMode pickViewMode_ = HexPickViewMode::Slider;
    std::uint64_t nColorCubeRings_ = 8;
    HexComponentDisplay componentDisplay_ = HexComponentDisplay::Hex;
    CodeSnippetList codeSnippets_;
    QString codeSnippetName_;
    bool createColorLists_ = true;
    HexCodeDragType codeDragType_ = HexCodeDragType::HexCode;
    HexManagedColorSpace managedColorSpace_ = HexManagedColorSpace::DisplayP3;
};

// "Wheel" for Wheel, "Palette" for Palette, "Slider" for anything else; and back (Slider for an
// unknown name).
[[nodiscard]] QString stringFromPickViewMode(HexPickViewMode mode);
[[nodiscard]] HexPickViewMode pickViewModeFromString(const QString &name);
// The list's name for tokens 12-15, null otherwise; and back (CSS Keyword for an unknown name).
[[nodiscard]] QString nameFromHexColorList(HexColorListToken token);
[[nodiscard]] HexColorListToken hexColorListFromString(const QString &name);
[[nodiscard]] const QStringList &allHexColorListNames();
// The display names of the four managed spaces in code order; "???" for codes 0 and 1, null
// outside 0-5; and back (Display P3 when no name matches).
[[nodiscard]] const QStringList &allManagedComponentColorSpaceDisplayNames();
[[nodiscard]] QString displayNameFromManagedComponentColorSpace(HexManagedColorSpace space);
[[nodiscard]] HexManagedColorSpace supportedColorSpaceFromDisplayName(const QString &name);

} // namespace velloran
