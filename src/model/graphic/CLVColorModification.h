// The draw-time change of colours that every draw call carries. A graphic asks it for the style,
// gradient, shadow, pattern, colours and text to draw with; it never changes what it is given,
// and answers the very object it was given when none of its effects applies, so the plain draw
// costs a few flag tests per attribute.
//
// Three effects: a tint (each colour moves part way toward the tint colour), an opacity (each
// colour's alpha is replaced by one value) and outline mode (fills, gradients, shadows and
// patterns are dropped and every shape is drawn as a thin line in a colour that shows against
// the page). Tint and opacity apply while the on flag is set; outline mode works whatever the
// on flag says.
//
// A layer owns one and refreshes its outline fields before each drawing pass; drawing that must
// not be modified passes the shared noColorMod(). The object is mutable and changed in place by
// its owner; main thread only.
#pragma once

#include "attributes/Color.h"
#include "foundation/NumberText.h"
#include "platform/PropertyList.h"

#include <memory>
#include <optional>

namespace velloran {

class CLVGradientFill;
class CLVGraphicStyle;
class CLVPattern;
class CLVShadow;
struct AttributedText;

// Stored keys of the layer's modification dictionary.
inline constexpr char kOnColorModKey[] = "CLVOnColorMod";
inline constexpr char kOpacityColorModKey[] = "CLVOpacityColorMod";
inline constexpr char kTintFractionColorModKey[] = "CLVTintFractionColorMod";
inline constexpr char kTintColorColorModKey[] = "CLVTintColorColorMod";
inline constexpr char kOutlineColorModKey[] = "CLVOutlineColorMod";

// A tint fraction at or below this, or an opacity at or above kColorModOpaqueOpacity, would
// not show: the step is skipped. (The opacity is compared directly: 1 - 0.999 lands just above
// 0.001 in binary floating point.)
inline constexpr double kColorModEffectThreshold = 0.001;
inline constexpr double kColorModOpaqueOpacity = 1 - kColorModEffectThreshold;
// Stored opacities and tint fractions closer than this are the same setting.
inline constexpr double kColorModMatchTolerance = 0.005;

class CLVColorModification {
public:
    // On off, opacity 0.5, tint fraction 0.5, tint colour medium grey, outline off, outline
    // width 0, no background or contrast colour.
    CLVColorModification();

    // The one instance with the defaults, for drawing that must not be modified. Made on first
    // use, lives for the process; const so that nobody changes it.
    [[nodiscard]] static const CLVColorModification &noColorMod();

    [[nodiscard]] bool onColorMod() const { return on_; }
    void setOnColorMod(bool flag) { on_ = flag; }
    [[nodiscard]] double opacityColorMod() const { return opacity_; }
    void setOpacityColorMod(double opacity) { opacity_ = opacity; }
    [[nodiscard]] double tintFractionColorMod() const { return tintFraction_; }
    void setTintFractionColorMod(double fraction) { tintFraction_ = fraction; }
    [[nodiscard]] const std::optional<Color> &tintColorColorMod() const { return tintColor_; }
    void setTintColorColorMod(std::optional<Color> color) { tintColor_ = std::move(color); }
    [[nodiscard]] bool outlineColorMod() const { return outline_; }
    void setOutlineColorMod(bool flag) { outline_ = flag; }
    [[nodiscard]] double outlineLineWidth() const { return outlineLineWidth_; }
    void setOutlineLineWidth(double width) { outlineLineWidth_ = width; }
    // The page background of the pass; kept for the layer, read by no rule here.
    [[nodiscard]] const std::optional<Color> &backgroundColorColorMod() const { return backgroundColor_; }
    void setBackgroundColorColorMod(std::optional<Color> color) { backgroundColor_ = std::move(color); }
    // Replaces outline colours that would not show against the background.
    [[nodiscard]] const std::optional<Color> &contrastColorColorMod() const { return contrastColor_; }
    void setContrastColorColorMod(std::optional<Color> color) { contrastColor_ = std::move(color); }

    // Tint, then opacity; the colour unchanged while off. A missing colour is tinted into the
    // tint colour itself.
    [[nodiscard]] std::optional<Color> modifyColor(const std::optional<Color> &color) const;
    // The tint step alone.
    [[nodiscard]] std::optional<Color> tintOnlyModifyColor(const std::optional<Color> &color) const;

    // Each answers its argument itself when nothing applies, else a new immutable object.
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle>
    modifyGraphicStyle(const std::shared_ptr<const CLVGraphicStyle> &style) const;
    // Outline mode: the shared default (no gradient).
    [[nodiscard]] std::shared_ptr<const CLVGradientFill>
    modifyGradientFill(const std::shared_ptr<const CLVGradientFill> &gradient) const;
    // Outline mode: the shared default (shadow off).
    [[nodiscard]] std::shared_ptr<const CLVShadow> modifyShadow(const std::shared_ptr<const CLVShadow> &shadow) const;
    // Outline mode: the shared default (pattern off); tint and opacity leave patterns alone. The
    // zoom of the pass is part of the drawing interface; no rule here needs it.
    [[nodiscard]] std::shared_ptr<const CLVPattern> modifyPattern(const std::shared_ptr<const CLVPattern> &pattern,
                                                                  double zoom) const;

    // In place, run by run: every run's foreground colour (black where it has none) is replaced
    // by its modifyColor. An empty text is left alone.
    void modifyForegroundColor(AttributedText &text) const;
    // In place: the background colour of runs that have one goes through modifyColor.
    void modifyBackgroundColor(AttributedText &text) const;
    // While on, both of the above; outline mode leaves text colours alone.
    void modifyAttributedString(AttributedText &text) const;
    // The text itself while off; else a modified copy.
    [[nodiscard]] std::shared_ptr<const AttributedText>
    modifyTextStorage(const std::shared_ptr<const AttributedText> &text) const;

    // The on flag, opacity, tint fraction, tint colour and outline flag; the outline width and
    // the two pass colours are derived afresh for each pass and not stored.
    // Numbers at the writing's digits (a layer hands down its scale's).
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const;
    // The same at the default precision.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyListWith(ArchiveWriting{}); }
    // Each key that is present replaces its field; missing keys leave their fields alone. Number
    // text that is not a number reads 0; a number that is not finite is ignored.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    // modifyColor of a colour that is there: always a colour.
    [[nodiscard]] Color modifyPresentColor(const Color &color) const;
    [[nodiscard]] std::optional<Color> tintPresentColor(const std::optional<Color> &color) const;
    [[nodiscard]] std::optional<Color> outlineColorForStyle(const CLVGraphicStyle &style) const;

    bool on_ = false;
    double opacity_ = 0.5;
    double tintFraction_ = 0.5;
    std::optional<Color> tintColor_;
    bool outline_ = false;
    double outlineLineWidth_ = 0;
    std::optional<Color> backgroundColor_;
    std::optional<Color> contrastColor_;
};

// Whether two stored modifications draw alike: both missing, both off, or both on with equal
// outline flags, opacities and tint fractions within kColorModMatchTolerance and equal tint
// colours. A missing dictionary counts as off.
[[nodiscard]] bool colorModsMatch(const std::optional<PlistDictionary> &first,
                                  const std::optional<PlistDictionary> &second);

} // namespace velloran
