// The look of a window's rulers: tick pattern, label font, background, border and label colours,
// border weight, the thickness of both rulers, an automatic light/dark mode and an optional name.
// Each window's ruler holds one and its views read it at every drawing. One shared default style,
// kept in the user defaults, is where every new style starts. A style is written as a property
// list into documents, the user defaults, the named styles file and the settings pasteboard.
//
// In automatic light/dark mode the rulers draw with system colours and ignore the three colours
// and the background switch; those stay stored all the same.
#pragma once

#include "attributes/Color.h"
#include "model/ruler/CLVTickPattern.h"
#include "platform/PropertyList.h"

#include <QFont>
#include <QString>

#include <optional>

namespace velloran {

inline constexpr char kRulerStyleDefaultsKey[] = "RulerStyle.Calvorn";

inline constexpr char kRulerTickPatternKey[] = "RulerTickPattern";
inline constexpr char kRulerBackgroundRGBKey[] = "RulerBackgroundRGB";
inline constexpr char kRulerBorderRGBKey[] = "RulerBorderRGB";
inline constexpr char kRulerTextRGBKey[] = "RulerTextRGB";
inline constexpr char kRulerLegacyBorderColorKey[] = "RulerBorderColor";
inline constexpr char kRulerLegacyTextColorKey[] = "RulerTextColor";
inline constexpr char kRulerHasBorderKey[] = "RulerHasBorder";
inline constexpr char kRulerHasBackgroundColorKey[] = "RulerHasBackgroundColor";
// Misspelt in files in the wild; kept as written.
inline constexpr char kRulerAutoLightDarkModeKey[] = "AutoLightDarkModeulerStyle";
inline constexpr char kRulerBorderLineWidthKey[] = "RulerBorderLineWidth";
inline constexpr char kRulerHeightHorizontalRulerKey[] = "RulerHeightHorizontalRuler";
inline constexpr char kRulerWidthVerticalRulerKey[] = "RulerWidthVerticalRuler";
inline constexpr char kRulerNameKey[] = "NameRulerStyle";
inline constexpr char kRulerFontKey[] = "RulerFontIOS";

// The ranges the ruler palette offers. Values read from files outside them (or not finite) are
// ignored: a negative or huge thickness would hide the canvas under a ruler.
inline constexpr double kRulerMaxThickness = 70.0;
inline constexpr double kRulerMaxBorderWeight = 10.0;

// The "system grey" of the rulers' default border and labels: a fixed mid grey.
inline constexpr Color kRulerSystemGrey = Color::gray(0.5);

class CLVRulerStyle {
public:
    // A copy of the shared default style: where the rulers of new windows start.
    CLVRulerStyle();
    // The factory look: quarters, a 10-point system font, the window background, grey border and
    // labels, a 1-point border, a 20-point horizontal and 18-point vertical ruler, automatic mode.
    [[nodiscard]] static CLVRulerStyle initDefaultDefault();

    [[nodiscard]] const CLVTickPattern &tickPattern() const { return tickPattern_; }
    [[nodiscard]] CLVTickPattern &tickPattern() { return tickPattern_; }
    void setTickPattern(const CLVTickPattern &pattern) { tickPattern_ = pattern; }
    [[nodiscard]] const QFont &rulerFont() const { return rulerFont_; }
    void setRulerFont(const QFont &font) { rulerFont_ = font; }
    [[nodiscard]] bool rulerHasBackgroundColor() const { return hasBackgroundColor_; }
    void setRulerHasBackgroundColor(bool on) { hasBackgroundColor_ = on; }
    [[nodiscard]] const std::optional<Color> &rulerBackgroundColor() const { return backgroundColor_; }
    void setRulerBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }
    [[nodiscard]] const std::optional<Color> &rulerBorderColor() const { return borderColor_; }
    void setRulerBorderColor(std::optional<Color> color) { borderColor_ = color; }
    [[nodiscard]] const std::optional<Color> &rulerTextColor() const { return textColor_; }
    void setRulerTextColor(std::optional<Color> color) { textColor_ = color; }
    [[nodiscard]] bool rulerHasBorder() const { return hasBorder_; }
    void setRulerHasBorder(bool on) { hasBorder_ = on; }
    [[nodiscard]] double rulerWeight() const { return borderWeight_; }
    void setRulerBorderWeight(double weight) { borderWeight_ = weight; }
    [[nodiscard]] double heightHorizontalRuler() const { return heightHorizontal_; }
    void setHeightHorizontalRuler(double height) { heightHorizontal_ = height; }
    [[nodiscard]] double widthVerticalRuler() const { return widthVertical_; }
    void setWidthVerticalRuler(double width) { widthVertical_ = width; }
    [[nodiscard]] bool autoLightMode() const { return autoLightDarkMode_; }
    void setAutoLightDarkMode(bool on) { autoLightDarkMode_ = on; }
    [[nodiscard]] const std::optional<QString> &nameRulerStyle() const { return name_; }
    void setNameRulerStyle(std::optional<QString> name) { name_ = std::move(name); }

    // Strict equality: tells whether a style on the settings pasteboard differs from a window's.
    // The label colours are not compared; colours only where their switch is on.
    [[nodiscard]] bool targetMatches(const CLVRulerStyle &other) const;
    // Tolerant equality that recognises a named style in the palette. The tick patterns are not
    // compared; the label colours are.
    [[nodiscard]] bool rulerStyleMatchesRulerStyle(const CLVRulerStyle &other) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Changes only what the dictionary holds.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

private:
    struct FactoryTag {};
    explicit CLVRulerStyle(FactoryTag);

    CLVTickPattern tickPattern_;
    QFont rulerFont_;
    bool hasBackgroundColor_ = true;
    std::optional<Color> backgroundColor_;
    std::optional<Color> borderColor_ = kRulerSystemGrey;
    std::optional<Color> textColor_ = kRulerSystemGrey;
    bool hasBorder_ = true;
    double borderWeight_ = 1;
    double heightHorizontal_ = 20;
    double widthVertical_ = 18;
    bool autoLightDarkMode_ = true;
    std::optional<QString> name_;
};

// Every attribute of source set on target (the name included).
void copyRulerStyleAttributes(CLVRulerStyle &target, const CLVRulerStyle &source);

// The factory look with the style the user defaults hold laid over it, when they hold one.
[[nodiscard]] CLVRulerStyle rulerStyleOfUserDefaults();
// The shared default style: rulerStyleOfUserDefaults() on first use, kept for the process. The
// ruler palette edits it in place. Main thread only.
[[nodiscard]] CLVRulerStyle &defaultRulerStyle();

} // namespace velloran
