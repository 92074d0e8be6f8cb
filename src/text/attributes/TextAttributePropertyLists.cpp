/*
 * Turns the attributes of one text run into a dictionary and reads the visible look back out of
 * it. The writer skips numbers that stand at their unset value and entries that have no stored
 * form, so the list holds only what differs from plain text. Colours pass through one table shared
 * by both directions; the shadow and the font become nested dictionaries of their own. The reader
 * starts from default attributes and decodes each entry separately, so an unreadable one does not
 * stop the others.
 */
#include "text/attributes/TextAttributePropertyLists.h"

#include "attributes/CLVShadow.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedFont.h"
#include "platform/GraphicsContext.h"
#include "platform/Geometry.h"
#include "text/attributes/TextAttributeRuns.h"

#include <QFontDatabase>

#include <array>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

struct AttributeColorKey {
    const char *name;
    std::optional<Color> TextRunAttributes::*member;
};
// Writer and reader both walk this table, so a colour added here is stored and restored without
// further code.
constexpr std::array<AttributeColorKey, 5> kAttributeColorKeys{{
    {"NSColor", &TextRunAttributes::foreColor},
    {"NSBackgroundColor", &TextRunAttributes::backColor},
    {"NSStrikethroughColor", &TextRunAttributes::strikeColor},
    {"NSStrokeColor", &TextRunAttributes::strokeColor},
    {"NSUnderlineColor", &TextRunAttributes::underlineColor},
}};
constexpr char kAttributeShadowKey[] = "NSShadow";
constexpr char kAttributeFontKey[] = "NSFont";

QString attributeKey(const char *name)
{
    return QString::fromLatin1(name);
}

void insertAttributeNumber(PlistDictionary &list, const char *name, double value)
{
    if (value != 0)
        list.insert(attributeKey(name), PlistValue::real(value));
}

// The value equal to `unset` is left out. The ligature passes its own default here, so a ligature
// of 0 is still written whenever 0 is not that default.
void insertAttributeInteger(PlistDictionary &list, const char *name, std::int64_t value, std::int64_t unset = 0)
{
    if (value != unset)
        list.insert(attributeKey(name), PlistValue::integer(value));
}

// Text that holds no finite number: "nan" and "inf" as the number writer spells them.
bool namesNonFinite(const QString &text)
{
    return text.contains(QLatin1String("nan"), Qt::CaseInsensitive) || text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

// A stored number, as text or as a number; none when it is neither or not finite.
std::optional<double> finiteNumber(const PlistValue &value)
{
    double number = 0;
    if (value.isString()) {
        // Refused before parsing, so the result does not depend on what the number parser makes of
        // such words.
        if (namesNonFinite(value.toString()))
            return std::nullopt;
        number = doubleValueOfText(value.toString());
    } else if (value.type() == PlistValue::Type::Real) {
        number = value.toReal();
    } else if (value.type() == PlistValue::Type::Integer) {
        number = double(value.toInteger());
    } else {
        return std::nullopt;
    }
    // A stored real can itself be infinite or not a number, which the text check above does not
    // cover.
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// "{w, h}" whose two numbers are finite; none otherwise.
std::optional<Size> finiteOffset(const PlistValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (namesNonFinite(text))
        return std::nullopt;
    const Size size = sizeFromString(text);
    // One bad part discards the whole offset: a finite width is not kept beside an infinite
    // height.
    if (!std::isfinite(size.width) || !std::isfinite(size.height))
        return std::nullopt;
    return size;
}

PlistDictionary textShadowPropertyList(const CLVShadow &shadow)
{
    PlistDictionary list;
    if (shadow.shadowColor()) {
        if (std::optional<PlistDictionary> color = propertyListFromColor(*shadow.shadowColor()))
            list.insert(attributeKey(kTextAttributeShadowColorKey), PlistValue(std::move(*color)));
    }
    // Blur and offset are taken from the shadow as it is drawn, not from its drop and angle. The
    // reader loads them back through the same drawn form.
    const GraphicsShadow drawn = shadow.bitmapShadow();
    const int digits = kDefaultArchivePrecision;
    list.insert(attributeKey(kTextAttributeShadowBlurRadiusKey), PlistValue::string(compactNumberString(digits, drawn.blurRadius)));
    // The offset is written as a point, width first, because its two-number text is what the
    // reader parses as a size.
    list.insert(attributeKey(kTextAttributeShadowOffsetKey),
                PlistValue::string(compactPointString(digits, Point{drawn.offset.width, drawn.offset.height})));
    return list;
}

std::shared_ptr<const CLVShadow> textShadowFromPropertyList(const PlistDictionary &list)
{
    GraphicsShadow drawn;
    // The fallbacks work per entry: a shadow with an unreadable blur and an offset of "{2, 3}"
    // comes back with blur 0 and offset 2, 3.
    drawn.blurRadius = finiteNumber(list.value(attributeKey(kTextAttributeShadowBlurRadiusKey))).value_or(0);
    drawn.offset = finiteOffset(list.value(attributeKey(kTextAttributeShadowOffsetKey))).value_or(Size{0, 0});
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->loadFromGraphicsShadow(drawn);
    shadow->setShadowMethod(ShadowMethod::Bitmap);
    // Set after the load, so the colour that stands is the stored one, or none when it cannot be
    // read.
    shadow->setShadowColor(colorFromPropertyList(list.value(attributeKey(kTextAttributeShadowColorKey))));
    return shadow;
}

// The installed font the stored form names (its name, else its family); none when the system
// has neither, rather than the substitute the stored font would be drawn with.
std::optional<QFont> installedFontFromPropertyList(const PlistValue &stored)
{
    CLVFont record;
    record.loadPropertyListRepresentation(stored);
    // This size serves the lookup by name only; a stored size below the minimum is replaced by the
    // default for that test. The font returned at the end is built by the record itself.
    const double size = record.fontPointSize() >= kArchivedFontMinSize ? record.fontPointSize() : kArchivedFontDefaultSize;
    bool installed = false;
    if (record.fontNameCLVFont() && installedFontNamed(*record.fontNameCLVFont(), size))
        installed = true;
    // The family is tried only when the name found nothing, and an empty family never counts as
    // installed.
    if (!installed && record.fontFamilyNameCLVFont() && !record.fontFamilyNameCLVFont()->isEmpty())
        installed = QFontDatabase::hasFamily(*record.fontFamilyNameCLVFont());
    if (!installed)
        return std::nullopt;
    return record.nsFont();
}

} // namespace

PlistDictionary textAttributesPropertyList(const TextRunAttributes &attributes)
{
    PlistDictionary list;
    // Kern is not tested against 0 like the numbers below, because 0 is a setting of its own. A
    // run with `hasKern` and kern 0 writes 0, while a run without kern writes nothing.
    if (const std::optional<double> kern = textKern(attributes))
        list.insert(attributeKey("NSKern"), PlistValue::real(*kern));
    insertAttributeInteger(list, kUnderlineStyleAttributeName, attributes.underline);
    insertAttributeInteger(list, kStrikethroughStyleAttributeName, attributes.strike);
    insertAttributeInteger(list, "NSSuperScript", attributes.superscript);
    insertAttributeInteger(list, "NSLigature", attributes.ligature, kDefaultLigature);
    insertAttributeNumber(list, "NSBaselineOffset", attributes.baseline);
    insertAttributeNumber(list, "NSStrokeWidth", attributes.strokeWidth);
    insertAttributeNumber(list, "NSObliqueness", attributes.obliqueness);
    insertAttributeNumber(list, "NSExpansion", attributes.expansion);
    for (const AttributeColorKey &color : kAttributeColorKeys) {
        if (const std::optional<Color> &value = attributes.*color.member) {
            // A colour without a property list form is dropped, and its key with it.
            if (std::optional<PlistDictionary> stored = propertyListFromColor(*value))
                list.insert(attributeKey(color.name), PlistValue(std::move(*stored)));
        }
    }
    if (attributes.shadow)
        list.insert(attributeKey(kAttributeShadowKey), PlistValue(textShadowPropertyList(*attributes.shadow)));
    if (attributes.font) {
        PlistDictionary font = CLVFont(*attributes.font).propertyListDictionary(ArchiveWriting{});
        // An empty font dictionary would add a key that says nothing, so it is left out.
        if (!font.isEmpty())
            list.insert(attributeKey(kAttributeFontKey), PlistValue(std::move(font)));
    }
    return list;
}

TextRunAttributes textAttributesFromPropertyList(const PlistDictionary &propertyList)
{
    TextRunAttributes attributes;
    for (const AttributeColorKey &color : kAttributeColorKeys) {
        const PlistValue &stored = propertyList.value(attributeKey(color.name));
        // A colour that fails to decode gives an empty optional, so the attribute stays unset.
        if (!stored.isNone())
            attributes.*color.member = colorFromPropertyList(stored);
    }
    const PlistValue &shadow = propertyList.value(attributeKey(kAttributeShadowKey));
    // Anything but a dictionary is ignored. An empty dictionary still gives a shadow, with no blur
    // and no offset.
    if (shadow.isDictionary())
        attributes.shadow = textShadowFromPropertyList(shadow.toDictionary());
    const PlistValue &font = propertyList.value(attributeKey(kAttributeFontKey));
    if (font.isDictionary())
        attributes.font = installedFontFromPropertyList(font);
    return attributes;
}

} // namespace velloran
