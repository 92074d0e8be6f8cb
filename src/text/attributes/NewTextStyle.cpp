#include "text/attributes/NewTextStyle.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/UserDefaults.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"

namespace velloran {

namespace {

constexpr char kBoldKey[] = "Bold";
constexpr char kItalicKey[] = "Italic";
constexpr char kObliqueKey[] = "Oblique";
constexpr char kUnderlineKey[] = "UnderlineStyle";
constexpr char kStrikeKey[] = "StrikethroughStyle";

bool boolEntry(const PlistDictionary &dictionary, const char *key)
{
    return dictionary.value(QString::fromLatin1(key)).toBoolean();
}

std::int32_t integerEntry(const PlistDictionary &dictionary, const char *key)
{
    return std::int32_t(dictionary.value(QString::fromLatin1(key)).toInteger());
}

QFont fontWithTrait(const QFont &font, std::uint64_t trait, bool wanted)
{
    if (bool(textFontTraits(font) & trait) == wanted)
        return font;
    const std::optional<QFont> converted = wanted ? convertFontToHaveTrait(font, trait) : convertFontToNotHaveTrait(font, trait);
    return converted.value_or(font);
}

} // namespace

PlistDictionary NewTextStyle::propertyList() const
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kBoldKey), PlistValue::boolean(bold));
    dictionary.insert(QString::fromLatin1(kItalicKey), PlistValue::boolean(italic));
    dictionary.insert(QString::fromLatin1(kObliqueKey), PlistValue::boolean(oblique));
    dictionary.insert(QString::fromLatin1(kUnderlineKey), PlistValue::integer(underline));
    dictionary.insert(QString::fromLatin1(kStrikeKey), PlistValue::integer(strike));
    return dictionary;
}

NewTextStyle NewTextStyle::fromPropertyList(const PlistDictionary &propertyList)
{
    NewTextStyle style;
    style.bold = boolEntry(propertyList, kBoldKey);
    style.italic = boolEntry(propertyList, kItalicKey);
    style.oblique = boolEntry(propertyList, kObliqueKey);
    style.underline = integerEntry(propertyList, kUnderlineKey);
    style.strike = integerEntry(propertyList, kStrikeKey);
    return style;
}

NewTextStyle newTextStyle()
{
    return NewTextStyle::fromPropertyList(UserDefaults::standard().dictionaryValue(QString::fromLatin1(kNewTextStyleDefaultsKey)));
}

void setNewTextStyle(const NewTextStyle &style)
{
    UserDefaults::standard().setValue(QString::fromLatin1(kNewTextStyleDefaultsKey), PlistValue(style.propertyList()));
}

void applyNewTextStyle(const NewTextStyle &style, TextRunAttributes &attributes)
{
    if (attributes.font) {
        attributes.font = fontWithTrait(*attributes.font, kTextFontTraitBold, style.bold);
        attributes.font = fontWithTrait(*attributes.font, kTextFontTraitItalic, style.italic);
    }
    attributes.obliqueness = style.oblique ? kToggledObliqueness : 0.0;
    attributes.underline = style.underline;
    attributes.strike = style.strike;
}

} // namespace velloran
