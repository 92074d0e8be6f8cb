// A text style: the character attributes that new text takes when nothing else decides (the
// font for new text, text and background colours, whether the background is painted, slant,
// underline and strike-through bits, stroke colour and width, a nominal size) and the favourite
// families the typography palette lists first. The application, each document and each layer
// may hold one; the document's font scope chooses which one new text takes.
//
// Styles are values shared by reference (CLVTextStylePtr). A change is made on a
// CLVMutableTextStyle copied from the shared style's property list and put in its place as a new
// immutable style; nothing alters a shared style in place.
//
// The trait toggles and queries need the font database and live with the text system
// (text/attributes/NewTextStyle.h).
#pragma once

#include "attributes/Color.h"
#include "model/archive/CLVRange.h"
#include "platform/PropertyList.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

struct AttributedText;
struct TextRunAttributes;

// Stored keys of a style's property list.
inline constexpr char kTextStyleUnderlineBitsKey[] = "UnderlineBits";
inline constexpr char kTextStyleStrikeThroughBitsKey[] = "StrikeThroughBits";
inline constexpr char kTextStyleObliqueKey[] = "Oblique";
inline constexpr char kTextStyleFontSizeKey[] = "TextFontSize";
inline constexpr char kTextStyleFontFavoritesKey[] = "FontFavorites";
inline constexpr char kTextStyleTextColorKey[] = "DefaultTextColor";
inline constexpr char kTextStyleStrokeColorKey[] = "TextStrokeColor";
inline constexpr char kTextStyleStrokeWidthKey[] = "TextStrokeWidth";
inline constexpr char kTextStyleBackgroundColorKey[] = "TextBackgroundColor";
inline constexpr char kTextStyleBackgroundKey[] = "TextBackground";
inline constexpr char kTextStyleFontForNewKey[] = "FontForNew";

// Oblique and stroke width count as set above this magnitude.
inline constexpr double kTextStyleSetThreshold = 0.0005;
// A point size within this of the default is the default.
inline constexpr double kTextStyleSizeTolerance = 0.05;
inline constexpr double kTextStyleDefaultPointSize = 12.0;
// The slant the oblique toggle gives.
inline constexpr double kTextStyleToggledOblique = 0.2;
// The stroke width is written at this precision whatever the archive precision.
inline constexpr int kTextStyleStrokeWidthPrecision = 6;
inline constexpr char kTextStyleFactoryFamily[] = "Avenir";

// The factory favourites: one list, made once, that every style without favourites of its own
// shares. The writer tells it apart by identity, not by its contents.
using TextStyleFavorites = std::shared_ptr<const QStringList>;
[[nodiscard]] const TextStyleFavorites &factoryFontFavorites();

class CLVTextStyle {
public:
    // The factory style: black text and a white background in Display P3, Avenir 12, upright,
    // no lines, no stroke, the factory favourites.
    CLVTextStyle();
    // The factory style with the keys of the dictionary read over it; missing or unreadable keys
    // keep their defaults.
    explicit CLVTextStyle(const PlistDictionary &propertyList);
    virtual ~CLVTextStyle() = default;
    CLVTextStyle(const CLVTextStyle &) = default;
    CLVTextStyle &operator=(const CLVTextStyle &) = default;

    // The stored form: only what differs from "nothing" is written (see the .cpp).
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

    [[nodiscard]] const std::optional<Color> &textColor() const { return textColor_; }
    // The text colour, or opaque black when there is none.
    [[nodiscard]] Color color() const;
    [[nodiscard]] const std::optional<QFont> &fontForNu() const { return fontForNew_; }
    [[nodiscard]] double oblique() const { return oblique_; }
    [[nodiscard]] std::uint64_t underlineBits() const { return underlineBits_; }
    [[nodiscard]] std::uint64_t strikeThroughBits() const { return strikeThroughBits_; }
    [[nodiscard]] const TextStyleFavorites &fontFavorites() const { return fontFavorites_; }
    [[nodiscard]] const std::optional<Color> &textBackgroundColor() const { return textBackgroundColor_; }
    [[nodiscard]] bool textBackground() const { return textBackground_; }
    [[nodiscard]] double fontPointSize() const { return fontPointSize_; }
    [[nodiscard]] const std::optional<Color> &strokeColor() const { return strokeColor_; }
    [[nodiscard]] double strokeWidth() const { return strokeWidth_; }

    // Writes the style into run attributes: font, text colour, the background only when the
    // style paints one (else the attributes keep theirs), stroke colour and width, slant,
    // underline and strike bits; unset values are removed.
    void overrideAttributes(TextRunAttributes &attributes) const;
    [[nodiscard]] TextRunAttributes textStyleAttributes() const;
    [[nodiscard]] TextRunAttributes updateAttributesDictionary(const TextRunAttributes *attributes) const;

    // Colour-space target: the text colour's space (Gray without one); its property list; the
    // property list converted to a space (empty when it cannot be); the first colour of the list
    // taken as the text colour (non-colours change nothing).
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    [[nodiscard]] PlistArray unmappedColorDictionaries() const;
    [[nodiscard]] PlistArray mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const;

    // Every field compared (colours within the colour tolerance, favourites by contents).
    friend bool operator==(const CLVTextStyle &a, const CLVTextStyle &b);

protected:
    std::optional<Color> textColor_;
    std::optional<QFont> fontForNew_;
    double oblique_ = 0;
    std::uint64_t underlineBits_ = 0;
    std::uint64_t strikeThroughBits_ = 0;
    TextStyleFavorites fontFavorites_;
    std::optional<Color> textBackgroundColor_;
    bool textBackground_ = false;
    double fontPointSize_ = kTextStyleDefaultPointSize;
    std::optional<Color> strokeColor_;
    double strokeWidth_ = 0;
};

// Used only while a change is made; put back as a new immutable style.
class CLVMutableTextStyle : public CLVTextStyle {
public:
    CLVMutableTextStyle() = default;
    explicit CLVMutableTextStyle(const PlistDictionary &propertyList) : CLVTextStyle(propertyList) {}
    explicit CLVMutableTextStyle(const CLVTextStyle &style) : CLVTextStyle(style.propertyListRepresentation()) {}

    void setTextColor(std::optional<Color> color) { textColor_ = std::move(color); }
    void setFontForNew(std::optional<QFont> font) { fontForNew_ = std::move(font); }
    void setOblique(double oblique) { oblique_ = oblique; }
    void setFontFavorites(TextStyleFavorites favorites) { fontFavorites_ = std::move(favorites); }
    void setTextBackgroundColor(std::optional<Color> color) { textBackgroundColor_ = std::move(color); }
    void setTextBackground(bool on) { textBackground_ = on; }
    void setFontPointSize(double size) { fontPointSize_ = size; }
    void setStrokeColor(std::optional<Color> color) { strokeColor_ = std::move(color); }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    void setUnderlineBits(std::uint64_t bits) { underlineBits_ = bits; }
    void setStrikeThroughBits(std::uint64_t bits) { strikeThroughBits_ = bits; }

    // The underline ("NSUnderline") or strike-through ("NSStrikethrough") bits become
    // bits AND mask; other names change nothing.
    void applyUnderlineOrStrike(std::uint64_t bits, std::uint64_t mask, const QString &attributeName);
    // The slant goes to 0 when set, else to kTextStyleToggledOblique.
    void obliqueTextFont();

    // Slant, lines, stroke, text colour (black when absent) and background (painted when the
    // attributes have one, else white and not painted) from the attributes; not the font or the
    // favourites.
    void loadWithAttributes(const TextRunAttributes &attributes);
    // The attributes at the range's location (0 without a range); nothing for empty text. A
    // location past the text takes the last character's.
    void loadWithAttributedString(const AttributedText &text, const std::optional<CLVRange> &range);
    // Reads the keys into this style in place, each key setting only its own field.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // The first entry, when it is a colour property list, becomes the text colour.
    void mapWithColorDictionaries(const PlistArray &dictionaries);

    [[nodiscard]] std::shared_ptr<const CLVTextStyle> immutableCopy() const
    {
        return std::make_shared<const CLVTextStyle>(propertyListRepresentation());
    }
};

using CLVTextStylePtr = std::shared_ptr<const CLVTextStyle>;

// Font scopes by name: "App", "Drawing", "Layer" (localised when asked); other names are App.
[[nodiscard]] std::int32_t fontScopeFromString(const QString &name, bool localized);
// The name of a scope code; none for codes other than 0 to 2.
[[nodiscard]] std::optional<QString> fontScopeName(std::int32_t scope, bool localized);
// The three localised names in code order.
[[nodiscard]] const QStringList &fontScopeNames();

} // namespace velloran
