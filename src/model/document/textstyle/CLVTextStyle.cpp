/*
 * Holds the default look of text and converts it between three forms: the fields of a style, a
 * property list, and the attributes of a text run. Reading starts from the factory style and lays
 * the stored keys over it, so the writer can leave out values that equal the defaults. The mutable
 * style is built from another style's property list, changed through its setters and loaders, and
 * turned into a shared immutable style by writing and reading that list once more. Whatever the
 * list does not carry is therefore replaced by its default on each such trip. The functions at the
 * end translate font scope codes to names and back.
 */
#include "model/document/textstyle/CLVTextStyle.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/KeyedAttributedText.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

QString styleKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Both the factory text colour and the fallback wherever a style or a run has no text colour, so
// the two stay the same black.
Color opaqueBlack()
{
    return Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0, 1);
}

Color opaqueWhite()
{
    return Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 1, 1, 1);
}

QFont factoryFont()
{
    QFont font(QString::fromLatin1(kTextStyleFactoryFamily));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setPointSizeF(kTextStyleDefaultPointSize);
    return font;
}

// A number as stored: number text, or a number where a converted file holds one. None for a
// value that is no number or not finite.
std::optional<double> storedNumber(const PlistValue &value)
{
    double number = 0;
    switch (value.type()) {
    case PlistValue::Type::String:
        number = doubleValueOfText(value.toString());
        break;
    case PlistValue::Type::Integer:
        number = double(value.toInteger());
        break;
    case PlistValue::Type::Real:
        number = value.toReal();
        break;
    default:
        return std::nullopt;
    }
    // Infinity and NaN are turned away here, so callers fall back through value_or and no such
    // number reaches a field from a property list.
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Line bits are read as a 32-bit integer, as they were written.
std::uint64_t storedBits(const PlistValue &value)
{
    // Text that is no whole number gives 0, as toLongLong does on failure. A real is clamped
    // before the cast, because converting a double outside the integer's range is undefined:
    // 3000000000.0 becomes 2147483647, and 1.9 becomes 1.
    std::int64_t number = 0;
    if (value.isString())
        number = value.toString().trimmed().toLongLong();
    else if (value.type() == PlistValue::Type::Integer)
        number = value.toInteger();
    else if (const std::optional<double> real = storedNumber(value))
        number = std::int64_t(std::trunc(std::clamp(*real, -2147483648.0, 2147483647.0)));
    // Only the low 32 bits are kept and then sign-extended: "4294967297" gives 1, and "-1" gives a
    // value with all 64 bits set, which the writer turns back into "-1".
    return std::uint64_t(std::int64_t(std::int32_t(number)));
}

// Favourites as read: the strings of the array, anything else in it skipped.
TextStyleFavorites storedFavorites(const PlistValue &value)
{
    // An empty array gives an empty list of favourites, not the factory list.
    QStringList families;
    for (const PlistValue &entry : value.toArray()) {
        if (entry.isString())
            families.append(entry.toString());
    }
    return std::make_shared<const QStringList>(std::move(families));
}

// None for anything but a data value; both readers then keep the font they already have.
std::optional<QFont> storedFont(const PlistValue &value)
{
    if (value.type() != PlistValue::Type::Data)
        return std::nullopt;
    return fontFromKeyedArchive(value.toData());
}

// Works on the magnitude, so negative values count as set too: -0.2 is set, while 0.0004 and NaN
// are not.
bool isSet(double value)
{
    return std::isfinite(value) && std::fabs(value) > kTextStyleSetThreshold;
}

void insertColor(PlistDictionary &dictionary, const char *key, const std::optional<Color> &color)
{
    if (!color)
        return;
    // A colour of no supported space gives an empty dictionary, which would read back as
    // another colour: it is left out like one that cannot be written.
    if (std::optional<PlistDictionary> written = propertyListFromColor(color); written && !written->isEmpty())
        dictionary.insert(styleKey(key), PlistValue(std::move(*written)));
}

// Two missing colours are equal without a comparison; every other pair, also one with a single
// colour missing, is left to colorsAreEqual.
bool sameColor(const std::optional<Color> &a, const std::optional<Color> &b)
{
    return (!a && !b) || colorsAreEqual(a, b);
}

// The position in this array is the scope code, so reordering the names would change the meaning
// of every code: App is 0, Drawing 1, Layer 2.
constexpr std::array<const char *, 3> kFontScopeNames{"App", "Drawing", "Layer"};

} // namespace

const TextStyleFavorites &factoryFontFavorites()
{
    // Every call returns the same pointer. The writer relies on this: a separate list with the
    // same four names would count as a style's own favourites and be written out.
    static const TextStyleFavorites favorites = std::make_shared<const QStringList>(
        QStringList{QStringLiteral("Avenir"), QStringLiteral("Times"), QStringLiteral("Monaco"),
                    QStringLiteral("Arial Black")});
    return favorites;
}

// The remaining fields take their initialisers from the class. The nominal point size is a field
// apart from the size inside fontForNew_; both start at 12, but changing one does not change the
// other.
CLVTextStyle::CLVTextStyle()
    : textColor_(opaqueBlack())
    , fontForNew_(factoryFont())
    , fontFavorites_(factoryFontFavorites())
    , textBackgroundColor_(opaqueWhite())
{
}

// The delegated constructor fills in the factory values first, which is what lets the lines below
// skip a missing key.
CLVTextStyle::CLVTextStyle(const PlistDictionary &propertyList)
    : CLVTextStyle()
{
    const PlistDictionary &p = propertyList;
    underlineBits_ = storedBits(p.value(styleKey(kTextStyleUnderlineBitsKey)));
    strikeThroughBits_ = storedBits(p.value(styleKey(kTextStyleStrikeThroughBitsKey)));
    oblique_ = storedNumber(p.value(styleKey(kTextStyleObliqueKey))).value_or(0.0);
    fontPointSize_ = storedNumber(p.value(styleKey(kTextStyleFontSizeKey))).value_or(kTextStyleDefaultPointSize);
    const PlistValue &favorites = p.value(styleKey(kTextStyleFontFavoritesKey));
    // Without an array the shared factory pointer stays in place, so the writer still recognises
    // it and leaves the key out.
    if (favorites.isArray())
        fontFavorites_ = storedFavorites(favorites);
    const PlistValue &text = p.value(styleKey(kTextStyleTextColorKey));
    // Any value present replaces the default with what the colour reader returns; the default
    // black stays only when the key is missing. The background colour below follows the same rule.
    if (!text.isNone())
        textColor_ = colorFromPropertyList(text);
    strokeColor_ = colorFromPropertyList(p.value(styleKey(kTextStyleStrokeColorKey)));
    strokeWidth_ = storedNumber(p.value(styleKey(kTextStyleStrokeWidthKey))).value_or(0.0);
    const PlistValue &background = p.value(styleKey(kTextStyleBackgroundColorKey));
    if (!background.isNone())
        textBackgroundColor_ = colorFromPropertyList(background);
    const PlistValue &paints = p.value(styleKey(kTextStyleBackgroundKey));
    // Only the exact string YES turns painting on; a number or a lower-case yes reads as off.
    textBackground_ = paints.isString() && paints.toString() == u"YES";
    if (std::optional<QFont> font = storedFont(p.value(styleKey(kTextStyleFontForNewKey))))
        fontForNew_ = std::move(*font);
}

// Leaves out a number, flag or factory list that the reading constructor would restore by itself.
// A new field needs a line here, in that constructor and in loadPropertyListRepresentation, or it
// is lost when a style is copied through its property list.
PlistDictionary CLVTextStyle::propertyListRepresentation() const
{
    PlistDictionary p;
    if (underlineBits_ != 0)
        p.insert(styleKey(kTextStyleUnderlineBitsKey),
                 PlistValue::string(QString::number(std::int64_t(underlineBits_))));
    if (strikeThroughBits_ != 0)
        p.insert(styleKey(kTextStyleStrikeThroughBitsKey),
                 PlistValue::string(QString::number(std::int64_t(strikeThroughBits_))));
    if (isSet(oblique_))
        p.insert(styleKey(kTextStyleObliqueKey),
                 PlistValue::string(compactNumberString(kDefaultArchivePrecision, oblique_)));
    // With the default of 12 and a tolerance of 0.05, a size of 12.04 is left out and reads back
    // as 12, while 12.5 is written.
    if (std::isfinite(fontPointSize_) && std::fabs(fontPointSize_ - kTextStyleDefaultPointSize) > kTextStyleSizeTolerance)
        p.insert(styleKey(kTextStyleFontSizeKey),
                 PlistValue::string(compactNumberString(kDefaultArchivePrecision, fontPointSize_)));
    // Compares pointers, not contents. A null list is left out as well, and reads back as the
    // factory favourites.
    if (fontFavorites_ && fontFavorites_ != factoryFontFavorites()) {
        PlistArray families;
        for (const QString &family : *fontFavorites_)
            families.append(PlistValue::string(family));
        p.insert(styleKey(kTextStyleFontFavoritesKey), PlistValue(std::move(families)));
    }
    insertColor(p, kTextStyleTextColorKey, textColor_);
    insertColor(p, kTextStyleStrokeColorKey, strokeColor_);
    if (isSet(strokeWidth_))
        p.insert(styleKey(kTextStyleStrokeWidthKey),
                 PlistValue::string(compactNumberString(kTextStyleStrokeWidthPrecision, strokeWidth_)));
    insertColor(p, kTextStyleBackgroundColorKey, textBackgroundColor_);
    if (textBackground_)
        p.insert(styleKey(kTextStyleBackgroundKey), PlistValue::string(QStringLiteral("YES")));
    if (fontForNew_)
        p.insert(styleKey(kTextStyleFontForNewKey), PlistValue::data(keyedArchiveOfFont(*fontForNew_)));
    return p;
}

Color CLVTextStyle::color() const
{
    return textColor_.value_or(opaqueBlack());
}

// Overwrites the given attributes field by field. Font and colours are copied even when the style
// has none, which clears the old value; the background is the exception. Slant and stroke width
// below the threshold become exactly 0, and the line bits are narrowed to 32 bits.
void CLVTextStyle::overrideAttributes(TextRunAttributes &attributes) const
{
    attributes.font = fontForNew_;
    attributes.foreColor = textColor_;
    if (textBackground_)
        attributes.backColor = textBackgroundColor_;
    attributes.strokeColor = strokeColor_;
    attributes.strokeWidth = isSet(strokeWidth_) ? strokeWidth_ : 0.0;
    attributes.obliqueness = isSet(oblique_) ? oblique_ : 0.0;
    attributes.underline = std::int32_t(underlineBits_);
    attributes.strike = std::int32_t(strikeThroughBits_);
}

TextRunAttributes CLVTextStyle::textStyleAttributes() const
{
    TextRunAttributes attributes;
    overrideAttributes(attributes);
    return attributes;
}

// A null pointer means there is nothing to build on and gives the style's own attributes.
// Otherwise a copy is changed, so the caller's attributes stay as they were and fields the style
// does not cover carry over.
TextRunAttributes CLVTextStyle::updateAttributesDictionary(const TextRunAttributes *attributes) const
{
    if (!attributes)
        return textStyleAttributes();
    TextRunAttributes updated = *attributes;
    overrideAttributes(updated);
    return updated;
}

CLVSupportedColorSpace CLVTextStyle::clvSupportedColorSpace() const
{
    return textColor_ ? supportedColorSpaceOfColor(textColor_) : CLVSupportedColorSpace::Gray;
}

// Goes through color(), so a style without a text colour is listed as opaque black. The list has
// at most one entry, the one that mapWithColorDictionaries reads back from index 0.
PlistArray CLVTextStyle::unmappedColorDictionaries() const
{
    PlistArray list;
    if (std::optional<PlistDictionary> written = propertyListFromColor(color()))
        list.append(PlistValue(std::move(*written)));
    return list;
}

// Converts only the written copy; the style's own text colour stays in its space.
PlistArray CLVTextStyle::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    PlistArray list;
    if (std::optional<PlistDictionary> written = propertyListFromColorInSupportedColorSpace(color(), space))
        list.append(PlistValue(std::move(*written)));
    return list;
}

// Slant, sizes and stroke width are compared exactly, without the tolerances of the writer: styles
// with sizes 12 and 12.04 are unequal although both leave the size out of their property list.
bool operator==(const CLVTextStyle &a, const CLVTextStyle &b)
{
    const auto sameFavorites = [](const TextStyleFavorites &x, const TextStyleFavorites &y) {
        // The pointer test settles shared lists and two null ones quickly; a null list never
        // equals a real one, not even an empty one.
        return x == y || (x && y && *x == *y);
    };
    return sameColor(a.textColor_, b.textColor_) && a.fontForNew_ == b.fontForNew_ && a.oblique_ == b.oblique_ &&
           a.underlineBits_ == b.underlineBits_ && a.strikeThroughBits_ == b.strikeThroughBits_ &&
           sameFavorites(a.fontFavorites_, b.fontFavorites_) &&
           sameColor(a.textBackgroundColor_, b.textBackgroundColor_) && a.textBackground_ == b.textBackground_ &&
           a.fontPointSize_ == b.fontPointSize_ && sameColor(a.strokeColor_, b.strokeColor_) &&
           a.strokeWidth_ == b.strokeWidth_;
}

// --- the mutable style ------------------------------------------------------------------------

void CLVMutableTextStyle::applyUnderlineOrStrike(std::uint64_t bits, std::uint64_t mask, const QString &attributeName)
{
    // The masked bits replace the whole field and are not merged into it: bits 9 with mask 8 store
    // 8, and whatever was there before is gone.
    if (attributeName == u"NSUnderline")
        underlineBits_ = bits & mask;
    else if (attributeName == u"NSStrikethrough")
        strikeThroughBits_ = bits & mask;
}

void CLVMutableTextStyle::obliqueTextFont()
{
    // A slant in either direction counts as set, so -0.3 goes to 0, while 0.0004 counts as upright
    // and becomes 0.2. The earlier slant is not remembered.
    oblique_ = std::fabs(oblique_) > kTextStyleSetThreshold ? 0.0 : kTextStyleToggledOblique;
}

// Non-finite numbers become 0 here, since run attributes do not pass through storedNumber. The
// font, nominal size and favourites stay as they were.
void CLVMutableTextStyle::loadWithAttributes(const TextRunAttributes &attributes)
{
    oblique_ = std::isfinite(attributes.obliqueness) ? attributes.obliqueness : 0.0;
    underlineBits_ = std::uint64_t(attributes.underline);
    strikeThroughBits_ = std::uint64_t(attributes.strike);
    strokeColor_ = attributes.strokeColor;
    strokeWidth_ = std::isfinite(attributes.strokeWidth) ? attributes.strokeWidth : 0.0;
    textColor_ = attributes.foreColor.value_or(opaqueBlack());
    textBackground_ = attributes.backColor.has_value();
    textBackgroundColor_ = attributes.backColor.value_or(opaqueWhite());
}

void CLVMutableTextStyle::loadWithAttributedString(const AttributedText &text, const std::optional<CLVRange> &range)
{
    // This check has to precede the clamp: with empty text the upper bound would be -1, below the
    // lower bound of 0, which std::clamp does not allow. The last line also needs at least one
    // run.
    if (text.text.isEmpty() || text.runs.empty())
        return;
    // A location outside the text is pulled to the nearest character: in a text of 5 characters, 9
    // becomes 4 and -1 becomes 0.
    const Index location = std::clamp<Index>(range ? range->location : 0, 0, text.text.size() - 1);
    for (const TextRun &run : text.runs) {
        // The end of a run is exclusive, so with runs 0 to 3 and 3 to 5, location 3 belongs to the
        // second. The first matching run ends the search even without attributes, and then the
        // style is unchanged.
        if (location >= run.location && location < run.location + run.length) {
            if (run.attributes)
                loadWithAttributes(*run.attributes);
            return;
        }
    }
    // Reached only when no run covers the location; the last run then stands in for it.
    if (text.runs.back().attributes)
        loadWithAttributes(*text.runs.back().attributes);
}

// Differs from the reading constructor in what a missing key does. Line bits, slant and size go
// back to their defaults, and the colours take whatever the colour reader gives for a missing
// value, not the factory black and white. Favourites, font and stroke width keep their current
// values.
void CLVMutableTextStyle::loadPropertyListRepresentation(const PlistDictionary &p)
{
    underlineBits_ = storedBits(p.value(styleKey(kTextStyleUnderlineBitsKey)));
    strikeThroughBits_ = storedBits(p.value(styleKey(kTextStyleStrikeThroughBitsKey)));
    oblique_ = storedNumber(p.value(styleKey(kTextStyleObliqueKey))).value_or(0.0);
    fontPointSize_ = storedNumber(p.value(styleKey(kTextStyleFontSizeKey))).value_or(kTextStyleDefaultPointSize);
    const PlistValue &favorites = p.value(styleKey(kTextStyleFontFavoritesKey));
    if (favorites.isArray())
        fontFavorites_ = storedFavorites(favorites);
    else if (!favorites.isNone())
        fontFavorites_.reset();
    textColor_ = colorFromPropertyList(p.value(styleKey(kTextStyleTextColorKey)));
    textBackgroundColor_ = colorFromPropertyList(p.value(styleKey(kTextStyleBackgroundColorKey)));
    strokeColor_ = colorFromPropertyList(p.value(styleKey(kTextStyleStrokeColorKey)));
    const PlistValue &paints = p.value(styleKey(kTextStyleBackgroundKey));
    textBackground_ = paints.isString() && paints.toString() == u"YES";
    if (std::optional<QFont> font = storedFont(p.value(styleKey(kTextStyleFontForNewKey))))
        fontForNew_ = std::move(*font);
    const PlistValue &width = p.value(styleKey(kTextStyleStrokeWidthKey));
    // An unreadable width keeps the current one, where the constructor would set 0.
    if (!width.isNone())
        strokeWidth_ = storedNumber(width).value_or(strokeWidth_);
}

void CLVMutableTextStyle::mapWithColorDictionaries(const PlistArray &dictionaries)
{
    if (dictionaries.isEmpty())
        return;
    // An entry that is no readable colour leaves the text colour alone; entries after the first
    // are ignored.
    if (std::optional<Color> color = colorFromPropertyList(dictionaries.at(0)))
        textColor_ = std::move(*color);
}

// --- font scopes --------------------------------------------------------------------------------

std::int32_t fontScopeFromString(const QString &name, bool localized)
{
    // The stored English names match even when localized is set, so text from a file and text from
    // a menu can both be passed. "Drawing" gives 1, and an unknown name falls through to 0.
    for (std::size_t scope = 0; scope < kFontScopeNames.size(); ++scope) {
        const QString stored = QString::fromLatin1(kFontScopeNames[scope]);
        if (name == stored || (localized && name == clvLocalizedString(stored)))
            return std::int32_t(scope);
    }
    return 0;
}

std::optional<QString> fontScopeName(std::int32_t scope, bool localized)
{
    // The range check comes before the code is used as an index: -1 and 3 both give none.
    if (scope < 0 || scope >= std::int32_t(kFontScopeNames.size()))
        return std::nullopt;
    const QString stored = QString::fromLatin1(kFontScopeNames[std::size_t(scope)]);
    return localized ? clvLocalizedString(stored) : stored;
}

const QStringList &fontScopeNames()
{
    // Built at the first call and kept, so the names stay in the language in force at that moment.
    // Dereferencing the result is valid because the loop stays within the codes that fontScopeName
    // accepts.
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t scope = 0; scope < std::int32_t(kFontScopeNames.size()); ++scope)
            list.append(*fontScopeName(scope, true));
        return list;
    }();
    return names;
}

} // namespace velloran
