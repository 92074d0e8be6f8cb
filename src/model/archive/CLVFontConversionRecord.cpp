/*
 * Carries a font conversion record to and from a property list dictionary and words it for
 * reports. Loading adds one to the stored load count, and writing looks at that count: above
 * kFontConversionMaxLoads the dictionary comes out empty. An empty dictionary read back holds no
 * count, which again puts the count past the limit, so a record that has faded stays faded.
 */
#include "model/archive/CLVFontConversionRecord.h"

#include "foundation/LocalizedStrings.h"

#include <charconv>

namespace velloran {

namespace {

QString recordKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The phrases of the known bits, in report order.
constexpr std::pair<std::uint32_t, const char *> kConversionPhrases[] = {
    {kFontConversionDefaultFontUsed, "Default Font Used"},
    {kFontConversionSystemFontMatch, "OS X Font Match"},
    {kFontConversionNoSystemFontMatch, "No OS X Font Match"},
    {kFontConversionGenericFontMatch, "Generic Font Match"},
    {kFontConversionMappedFontUsed, "Mapped Font Used"},
    {kFontConversionGenericFontUsed, "Generic Font Used"},
    {kFontConversionEmbeddedGlyphsUsed, "Embedded Font Glyphs Used"},
    {kFontConversionFontGuessUsed, "Font Guess Used"},
};

// The leading (optionally signed) decimal integer of a stored text; 0 without one.
std::int64_t leadingInteger(const PlistValue &value)
{
    if (value.type() == PlistValue::Type::Integer)
        return value.toInteger();
    if (!value.isString())
        return 0;
    QByteArray text = value.toString().trimmed().toLatin1();
    // std::from_chars takes a minus sign but no plus sign, so "+12" would give 0 if the plus
    // stayed.
    if (text.startsWith('+'))
        text.remove(0, 1);
    std::int64_t number = 0;
    // Text after the digits is ignored, so "12 pt" gives 12; text without digits or a value beyond
    // 64 bits leaves number at 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<QString> storedName(const PlistDictionary &stored, const char *key)
{
    const PlistValue &value = stored.value(recordKey(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Only an absent name becomes "None"; a name that is present but empty is reported as empty text.
QString reportName(const std::optional<QString> &name)
{
    return name ? *name : clvLocalizedString(QStringLiteral("None"));
}

} // namespace

CLVFontConversionRecord::CLVFontConversionRecord(std::optional<QString> externalFontFamilyName,
                                                 std::optional<QString> osxFontFamilyName,
                                                 std::uint32_t fontConversionBits,
                                                 std::optional<QString> characterMapName)
    : external_(std::move(externalFontFamilyName)), system_(std::move(osxFontFamilyName)), bits_(fontConversionBits),
      characterMap_(std::move(characterMapName))
{
}

bool CLVFontConversionRecord::targetMatches(const CLVFontConversionRecord &other) const
{
    return this == &other || (bits_ == other.bits_ && external_ == other.external_ && system_ == other.system_ &&
                              characterMap_ == other.characterMap_);
}

QString CLVFontConversionRecord::reportExternalFontFamilyName() const
{
    return reportName(external_);
}

QString CLVFontConversionRecord::reportOSXFontFamilyName() const
{
    return reportName(system_);
}

QString CLVFontConversionRecord::reportCharacterMapName() const
{
    return reportName(characterMap_);
}

QString CLVFontConversionRecord::reportDerivation() const
{
    QString report;
    for (const auto &[bit, phrase] : kConversionPhrases) {
        // With bits_ at 0x42 the loop adds the phrases of 0x02 and 0x40, giving "OS X Font Match
        // Embedded Font Glyphs Used " before localisation.
        if (bits_ & bit) {
            report += clvLocalizedString(QString::fromLatin1(phrase));
            report += u' ';
        }
    }
    return report;
}

PlistDictionary CLVFontConversionRecord::propertyListRepresentation() const
{
    PlistDictionary stored;
    if (loads_ > kFontConversionMaxLoads)
        return stored;
    if (external_)
        stored.insert(recordKey(kFontConversionExternalNameKey), PlistValue::string(*external_));
    if (system_)
        stored.insert(recordKey(kFontConversionSystemNameKey), PlistValue::string(*system_));
    if (characterMap_)
        stored.insert(recordKey(kFontConversionCharacterMapKey), PlistValue::string(*characterMap_));
    // Zero bits are left out; a new record loading that dictionary keeps its initial 0.
    if (bits_ != 0)
        stored.insert(recordKey(kFontConversionBitsKey), PlistValue::string(QString::number(bits_)));
    // The count goes out unchanged, since only loading raises it: a stored "4" loads as 5, and the
    // next write is empty.
    stored.insert(recordKey(kFontConversionLoadsKey), PlistValue::string(QString::number(loads_)));
    return stored;
}

// Names and bits missing from the dictionary keep the values the record already has, while the
// load count is always replaced. Loading into a used record therefore merges.
void CLVFontConversionRecord::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    if (std::optional<QString> name = storedName(stored, kFontConversionExternalNameKey))
        external_ = std::move(name);
    if (std::optional<QString> name = storedName(stored, kFontConversionSystemNameKey))
        system_ = std::move(name);
    if (std::optional<QString> name = storedName(stored, kFontConversionCharacterMapKey))
        characterMap_ = std::move(name);
    const PlistValue &bits = stored.value(recordKey(kFontConversionBitsKey));
    if (!bits.isNone())
        bits_ = std::uint32_t(leadingInteger(bits));
    const PlistValue &loads = stored.value(recordKey(kFontConversionLoadsKey));
    // A negative count is taken as 0 and becomes 1. The addition is unsigned, so even the largest
    // signed 64-bit count does not overflow.
    loads_ = loads.isNone() ? kFontConversionMaxLoads + 1 : std::uint64_t(std::max<std::int64_t>(0, leadingInteger(loads))) + 1;
}

} // namespace velloran
