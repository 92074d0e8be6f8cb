// Reading and changing character attributes of styled text over a range, one attribute run at
// a time. These are the bodies of every text-attribute command (the text area's font, size,
// trait, kerning, underline and strike commands); each works on the text it is given and
// registers no undo: the caller keeps the old text for its undo step and names it.
//
// Ranges are UTF-16 locations and lengths. A function given a length of 0 (or a location at the
// not-found marker) does nothing and answers NO, 0 or an empty list. Each writer gives every run
// of the range a changed copy of its own attributes, so runs outside the range and attributes
// other than the one written are left as they were.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "model/archive/CLVRangeArray.h"
#include "model/graphic/TextCommandTraits.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velloran {

class TextStorage;

struct TextAttributeRun {
    CLVRange range;
    std::shared_ptr<const TextRunAttributes> attributes;
};

// The runs that meet the range, in text order, each cut to the range and to the text; none
// when the range starts at the not-found marker or past the text.
[[nodiscard]] std::vector<TextAttributeRun> rangesForAttributedString(CLVRange range, const AttributedText &text);
// The same runs, each further cut at the edges of the set's ranges that fall inside it, so that
// every run lies wholly inside or wholly outside each range of the set.
[[nodiscard]] std::vector<TextAttributeRun> attributeRunsSplitAtRanges(CLVRange range, const AttributedText &text,
                                                                       const CLVRangeArray &ranges);
// The runs that meet the range, in text order, each cut to the range.
[[nodiscard]] std::vector<TextAttributeRun> attributeRunsInRange(const AttributedText &text, Index location,
                                                                 Index length);

// --- presence ----------------------------------------------------------------------------------
// The first run of the range has a background colour.
[[nodiscard]] bool hasBackgroundColorInRange(const AttributedText &text, Index location, Index length);
// Some character carries a shadow.
[[nodiscard]] bool hasShadowAttribute(const AttributedText &text);

// --- any one attribute -------------------------------------------------------------------------
// A value under an attribute name: a number ("NSKern", "NSObliqueness", "NSExpansion",
// "NSStrokeWidth", "NSBaselineOffset", "NSUnderline", "NSStrikethrough", "NSSuperScript",
// "NSLigature"), a colour ("NSColor", "NSBackgroundColor", "NSStrokeColor", "NSUnderlineColor",
// "NSStrikethroughColor"), the font ("NSFont") or the shadow ("NSShadow"); monostate removes it.
using TextAttributeValue = std::variant<std::monostate, double, Color, QFont, std::shared_ptr<const CLVShadow>>;
// Every run of the range: the attribute removed, then the value set when there is one. A value
// of the wrong kind for the name (or a number that is not finite) only removes it; unknown names
// change nothing.
void setAttributeInRange(const TextAttributeValue &value, QStringView attributeName, Index location, Index length,
                         TextStorage &storage);
// The stroke width over the whole text (positive: outline only; negative: filled and
// outlined); none removes it. Nothing for empty text.
void setStrokeWidthOfText(TextStorage &storage, std::optional<double> width);

// --- conversions -------------------------------------------------------------------------------
// What the font panel makes of a run's attributes.
using TextAttributeConversion = std::function<TextRunAttributes(const TextRunAttributes &)>;
// Each run's attributes replaced by the conversion of them.
void convertAttributesInRange(const TextAttributeConversion &convert, Index location, Index length,
                              TextStorage &storage);
// The font panel's conversion for a chosen font: the font's family, style and size, and its
// underline and strike-out as line style 1 or none; the rest of the run is kept.
[[nodiscard]] TextAttributeConversion fontPanelAttributeConversion(const QFont &chosen);
// Render flag of a bitmap drawn with y growing upwards: shadows' vertical offsets flip.
inline constexpr std::uint32_t kShadowRenderFlipped = 4;
// A copy of the text whose shadows are scaled for a bitmap at the scale: offsets times the
// scale (the vertical one negated with kShadowRenderFlipped), blur times scale^0.8, at most
// 900. None for empty text.
[[nodiscard]] std::optional<AttributedText> attributedStringWithScaledShadows(const AttributedText &text,
                                                                              std::uint32_t renderFlags, double scale);

// --- kerning ---------------------------------------------------------------------------------
// Loosen adds this many points of kern, tighten takes it away.
[[nodiscard]] constexpr double kerningStep() { return 0.125; }
// A kern computed by a step is not kept at or below this magnitude: the run goes back to the
// font's own kerning.
inline constexpr double kKernStepMinimum = 5e-4;
// A kern typed into a field is not kept at or below this magnitude.
inline constexpr double kKernValueMinimum = 0.005;
// The run's kern attribute: none for the font's own kerning, 0 for kerning off.
[[nodiscard]] std::optional<double> textKern(const TextRunAttributes &attributes);
void setTextKern(TextRunAttributes &attributes, std::optional<double> kern);
// Every run of the range: the kern, or no kern when its magnitude is kKernValueMinimum or less.
void setKernInRange(Index location, Index length, TextStorage &storage, double kern);

// --- underline, strikethrough and obliqueness ------------------------------------------------
// The attribute names the commands pass for the two line styles.
inline constexpr char kUnderlineStyleAttributeName[] = "NSUnderline";
inline constexpr char kStrikethroughStyleAttributeName[] = "NSStrikethrough";
// A style value: line in the low four bits (0 none, 1 single, 2 thick, 9 double), pattern in
// bits 8 to 11, and this bit for lines under words only.
inline constexpr std::int64_t kTextLineStyleMask = 0x000F;
inline constexpr std::int64_t kTextLinePatternMask = 0x0F00;
inline constexpr std::int64_t kTextLineByWordBit = 0x8000;
// The member a line-style attribute name stands for; null for any other name.
[[nodiscard]] std::int64_t TextRunAttributes::*textLineStyleMember(const QString &attributeName);
// (old AND NOT mask) OR (value AND mask) on every run; the attribute is removed when that is 0.
// A run without the attribute is left alone when (value AND mask) is 0. Unknown names change
// nothing.
void applyStyleMaskInRange(std::int64_t value, std::int64_t mask, Index location, Index length, TextStorage &storage,
                           const QString &attributeName);
// The obliqueness a toggle gives to a run that has none.
inline constexpr double kToggledObliqueness = 0.2;
// An obliqueness counts as a slant above this magnitude.
inline constexpr double kObliqueThreshold = 0.05;
// Each run: its obliqueness removed when it has one, else set to kToggledObliqueness.
void toggleObliqueInRange(Index location, Index length, TextStorage &storage);

// --- queries ---------------------------------------------------------------------------------
struct UnderlineStrikeStyles {
    bool found = false;
    std::int64_t underline = 0;
    std::int64_t strike = 0;
};
// The first run of the range: found, with its underline and strikethrough values.
[[nodiscard]] UnderlineStrikeStyles underlineStrikeStylesInRange(const AttributedText &text, Index location,
                                                                 Index length);

// Walks the runs until bold and italic can both change: a run with a font lets a trait change
// when the font converts away from its state of that trait; a run without a font lets both
// change. The first run's font gives the two states; an obliqueness above kObliqueThreshold
// sets isOblique. The two overline slots are left alone.
[[nodiscard]] FontTraits fontTraitStatesInRange(const AttributedText &text, Index location, Index length);

} // namespace velloran
