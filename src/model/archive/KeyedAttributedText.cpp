/*
 * Reads attributed strings and fonts out of keyed archives, and writes a single font as such an
 * archive. For text, the opened archive goes to a decoder that takes the string, splits it by the
 * run table and turns each attribute dictionary into a font, a paragraph style, colours and
 * numbers. A wrong root, a missing string or a bad run table fails the whole text, while an
 * unreadable attribute is merely left out or given a default. The font writer and the font reader
 * share their keys, and the reader keeps its last answer for each thread.
 */
#include "model/archive/KeyedAttributedText.h"

#include "attributes/ArchivedColor.h"
#include "model/archive/ArchivedTextValues.h"
#include "foundation/NSRColor.h"
#include "platform/KeyedUnarchiver.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// These class and key names are matched against the archive's own texts, so changing one would
// make existing archives unreadable.
constexpr char16_t kKeyedAttributedStringClass[] = u"NSAttributedString";
constexpr char16_t kKeyedRootKey[] = u"root";
constexpr char16_t kKeyedTextStringKey[] = u"NSString";
constexpr char16_t kKeyedTextAttributesKey[] = u"NSAttributes";
constexpr char16_t kKeyedTextAttributeInfoKey[] = u"NSAttributeInfo";

// Archived colours: the colour-space code and the component texts of each kind.
constexpr char16_t kKeyedColorSpaceKey[] = u"NSColorSpace";
// The values under the three component keys are data holding ASCII numbers, not arrays.
constexpr char16_t kKeyedColorRGBKey[] = u"NSRGB";
constexpr char16_t kKeyedColorWhiteKey[] = u"NSWhite";
constexpr char16_t kKeyedColorCMYKKey[] = u"NSCMYK";
// Holds a whole colour object of its own, which is why color() calls itself for it.
constexpr char16_t kKeyedColorFallbackKey[] = u"NSColor";
constexpr char16_t kKeyedColorCatalogKey[] = u"NSCatalogName";
constexpr char16_t kKeyedColorNameKey[] = u"NSColorName";
// The codes only select which component key to read. Calibrated and device variants of a space are
// treated alike.
constexpr int kKeyedCalibratedRGB = 1;
constexpr int kKeyedDeviceRGB = 2;
constexpr int kKeyedCalibratedWhite = 3;
constexpr int kKeyedDeviceWhite = 4;
constexpr int kKeyedDeviceCMYK = 5;
constexpr int kKeyedCatalog = 6;
// A catalog colour names its fallback colour, which names none in turn: two steps are enough.
constexpr int kKeyedColorMaxDepth = 2;

// The name and size keys are also used by keyedArchiveOfFont, so what it writes can be read back
// here.
constexpr char16_t kKeyedFontNameKey[] = u"NSName";
constexpr char16_t kKeyedFontSizeKey[] = u"NSSize";

// Serves twice: for the paragraph style and for each of its tab stops.
constexpr char16_t kKeyedAlignmentKey[] = u"NSAlignment";
constexpr char16_t kKeyedTabStopsKey[] = u"NSTabStops";
constexpr char16_t kKeyedTabLocationKey[] = u"NSLocation";
constexpr char16_t kKeyedDefaultTabIntervalKey[] = u"NSDefaultTabInterval";

// Accepts both number types, as a whole size may be archived as 12 or 12.0. Anything else,
// including a missing value, gives none.
std::optional<double> keyedNumber(const PlistValue &value)
{
    double number = 0;
    if (value.type() == PlistValue::Type::Real)
        number = value.toReal();
    else if (value.type() == PlistValue::Type::Integer)
        number = double(value.toInteger());
    else
        return std::nullopt;
    // NaN and infinities end here, so callers can test limits without thinking of them.
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Integers pass with all their 64 bits. Reals lose their fraction towards zero, so 2.9 becomes 2,
// and are taken only below the 32-bit limit in size, because converting a double that does not fit
// is undefined.
std::optional<std::int64_t> keyedInteger(const PlistValue &value)
{
    if (value.type() == PlistValue::Type::Integer)
        return value.toInteger();
    if (const std::optional<double> number = keyedNumber(value);
        number && std::fabs(*number) < double(std::numeric_limits<std::int32_t>::max()))
        return std::int64_t(*number);
    return std::nullopt;
}

// A length of the paragraph style: finite and within a page of any size, else 0.
double keyedLength(const KeyedUnarchiver &archive, const PlistValue &style, QStringView key)
{
    // A value past the limit becomes 0 and is not cut to the limit. Negative lengths within it are
    // kept.
    const std::optional<double> number = keyedNumber(archive.decode(style, key));
    return number && std::fabs(*number) <= kArchivedMaxParagraphLength ? *number : 0.0;
}

class KeyedTextDecoder {
public:
    // Only a reference is stored, so the archive must outlive the decoder.
    explicit KeyedTextDecoder(const KeyedUnarchiver &archive)
        : archive_(archive)
    {
    }

    // None means failure, with the reason in error unless that is null. An empty string is a
    // success, and error is left alone on success.
    std::optional<AttributedText> decode(QString *error);

private:
    std::optional<std::vector<std::pair<Index, Index>>> runInfo(const QByteArray &info, Index textLength,
                                                                Index attributeCount, QString *error) const;
    std::shared_ptr<const TextRunAttributes> attributes(const PlistValue &dictionary) const;
    std::optional<QFont> font(const PlistValue &object) const;
    std::optional<Color> color(const PlistValue &object, int depth = 0) const;
    std::optional<ParagraphStyle> paragraphStyle(const PlistValue &object) const;

    const KeyedUnarchiver &archive_;
};

std::optional<AttributedText> KeyedTextDecoder::decode(QString *error)
{
    auto failure = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::optional<AttributedText>();
    };
    const PlistValue &root = archive_.topObject(kKeyedRootKey);
    // Only attributed strings are decoded: an archive of anything else is not our text.
    if (!archive_.isKindOf(root, kKeyedAttributedStringClass))
        return failure(QStringLiteral("The keyed archive holds no attributed string."));
    // A missing string is a failure, but an empty one is not.
    const std::optional<QString> string = archive_.decodeString(archive_.decode(root, kKeyedTextStringKey));
    if (!string)
        return failure(QStringLiteral("The attributed string has no string."));

    AttributedText text;
    text.text = *string;
    // Returns without runs and before the run table is looked at, so runInfo can count on a text
    // length above zero.
    if (text.text.isEmpty())
        return text;
    // What this holds depends on the run table: without one it is a single attribute dictionary,
    // with one it is an array of them.
    const PlistValue &attributes = archive_.decode(root, kKeyedTextAttributesKey);
    const PlistValue &info = archive_.decode(root, kKeyedTextAttributeInfoKey);
    if (info.isNone()) {
        // One dictionary for the whole text (or none: plain text).
        text.runs.push_back({0, text.text.size(), attributes.isNone() ? std::make_shared<TextRunAttributes>()
                                                                       : this->attributes(attributes)});
        return text;
    }
    const std::optional<std::vector<const PlistValue *>> dictionaries = archive_.decodeArray(attributes);
    const std::optional<QByteArray> infoBytes = archive_.decodeData(info);
    if (!dictionaries || !infoBytes)
        return failure(QStringLiteral("The attributed string's runs are not readable."));
    // runInfo writes its reason without testing the pointer, so it gets this local string and not
    // the caller's error, which may be null.
    QString reason;
    const auto runs = runInfo(*infoBytes, text.text.size(), Index(dictionaries->size()), &reason);
    if (!runs)
        return failure(reason);
    // Each dictionary is decoded once, however many runs share it.
    std::vector<std::shared_ptr<const TextRunAttributes>> decoded(dictionaries->size());
    // The table stores lengths only, so each start is the sum of the lengths before it. Pairs (5,
    // 0), (3, 1), (4, 0) give runs at 0, 5 and 8, the first and last sharing one attribute object.
    Index location = 0;
    for (const auto &[length, index] : *runs) {
        // The index is in range because runInfo has checked it. A null entry means not decoded
        // yet, which works as attributes() returns an object even for an unreadable dictionary.
        auto &shared = decoded[std::size_t(index)];
        if (!shared)
            shared = this->attributes(*(*dictionaries)[std::size_t(index)]);
        text.runs.push_back({location, length, shared});
        location += length;
    }
    return text;
}

// The run table: pairs of unsigned variable-length numbers (seven bits a byte, low bits first,
// the high bit set on all but the last byte), a run's length in UTF-16 units and the index of
// its attribute dictionary. The runs must cover the text exactly.
std::optional<std::vector<std::pair<Index, Index>>>
KeyedTextDecoder::runInfo(const QByteArray &info, Index textLength, Index attributeCount, QString *error) const
{
    std::vector<std::pair<Index, Index>> runs;
    qsizetype at = 0;
    // Reads one number and moves on past it. The bytes AC 02 in hex give 44 from the first and 2
    // << 7 = 256 from the second, so 300.
    auto next = [&info, &at]() -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        // The shifts run from 0 to 56, at most nine bytes or 63 bits, which keeps the shift
        // defined and the result within a signed 64-bit number.
        for (int shift = 0; shift < 63 && at < info.size(); shift += 7) {
            const auto byte = static_cast<unsigned char>(info[at++]);
            value |= std::uint64_t(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
        // Reached when the data ends within a number or the number runs past nine bytes; the
        // caller reports both as a truncated table.
        return std::nullopt;
    };
    Index covered = 0;
    // Each round takes at least one byte, so the loop ends. An empty table skips it and fails the
    // coverage test below.
    while (at < info.size()) {
        // Two separate statements, because the length must be read before the index and both move
        // the same position.
        const std::optional<std::uint64_t> length = next();
        const std::optional<std::uint64_t> index = next();
        if (!length || !index) {
            *error = QStringLiteral("The attributed string's run table is truncated.");
            return std::nullopt;
        }
        // The length is compared with what is left, not added to what is covered, so a huge number
        // cannot overflow. With 8 of 12 characters covered, 4 is accepted and 5 refused. Both
        // tests come before the casts to Index and keep them exact.
        if (*index >= std::uint64_t(attributeCount) || *length > std::uint64_t(textLength - covered)) {
            *error = QStringLiteral("The attributed string's run table does not fit its text.");
            return std::nullopt;
        }
        // Empty runs are dropped only after their index was checked, so a bad index fails the
        // table even there.
        if (*length == 0)
            continue;
        runs.emplace_back(Index(*length), Index(*index));
        covered += Index(*length);
    }
    // Covering too much was refused in the loop, so only a shortfall can arrive here.
    if (covered != textLength) {
        *error = QStringLiteral("The attributed string's runs cover %1 of %2 characters.").arg(covered).arg(textLength);
        return std::nullopt;
    }
    return runs;
}

// Starts from a run with its defaults and fills in what can be read. An unreadable dictionary
// gives the bare defaults, so one bad entry does not lose the text.
std::shared_ptr<const TextRunAttributes> KeyedTextDecoder::attributes(const PlistValue &dictionary) const
{
    auto run = std::make_shared<TextRunAttributes>();
    const auto entries = archive_.decodeDictionary(dictionary);
    if (!entries)
        return run;
    for (const auto &[name, valuePointer] : *entries) {
        const PlistValue &value = *valuePointer;
        // The name decides the branch before the value is looked at: a colour attribute with an
        // unreadable value is set to none and is not tried as a number. Names left over count only
        // when their value is a number.
        if (name == QStringView(kArchivedFontAttribute))
            run->font = font(value);
        else if (name == QStringView(kArchivedParagraphAttribute))
            run->paragraphStyle = paragraphStyle(value);
        else if (const auto member = archivedColorAttribute(name))
            (*run).*member = color(value);
        else if (const std::optional<double> number = keyedNumber(value))
            setArchivedNumberAttribute(*run, name, *number);
    }
    return run;
}

std::optional<QFont> KeyedTextDecoder::font(const PlistValue &object) const
{
    const std::optional<QString> name = archive_.decodeString(archive_.decode(object, kKeyedFontNameKey));
    if (!name)
        return std::nullopt;
    // A missing or unreadable size is passed on as none, leaving the choice of size to
    // archivedFontFromName.
    return archivedFontFromName(*name, keyedNumber(archive_.decode(object, kKeyedFontSizeKey)));
}

// The components of an archived colour: numbers separated by blanks, as ASCII text.
std::vector<double> keyedColorComponents(const QByteArray &text)
{
    // One bad word empties the whole list, as dropping just that word would move later components
    // into the wrong place.
    std::vector<double> components;
    // Blanks are first reduced to single ones, so no empty words arise between numbers. An empty
    // text still gives one empty word, which fails to convert and yields an empty list.
    const QList<QByteArray> words = text.simplified().split(' ');
    for (const QByteArray &word : words) {
        bool ok = false;
        // Zero bytes, such as a terminator stored with the text, are removed first because they
        // would make the conversion fail. The word is copied since replace changes it in place.
        const double number = QByteArray(word).replace('\0', QByteArray()).toDouble(&ok);
        if (!ok || !std::isfinite(number) || components.size() == NSRColor::kMaxComponents)
            return {};
        components.push_back(number);
    }
    return components;
}

// Returns none for a colour it cannot read. The space code picks the form, and without a known
// code the first form present is used.
std::optional<Color> KeyedTextDecoder::color(const PlistValue &object, int depth) const
{
    // Depths 0, 1 and 2 are read and 3 is refused, so a catalog colour that names itself as its
    // fallback ends here instead of recursing without end.
    if (depth > kKeyedColorMaxDepth)
        return std::nullopt;
    // A missing code stays none, which equals none of the constants below, so the colour is then
    // judged by the keys it has.
    const std::optional<std::int64_t> space = keyedInteger(archive_.decode(object, kKeyedColorSpaceKey));
    if (space == kKeyedCatalog) {
        // Named colours carry the colour they stood for when archived.
        if (std::optional<Color> fallback = color(archive_.decode(object, kKeyedColorFallbackKey), depth + 1))
            return fallback;
        // The names are looked up only when the stored fallback cannot be read; a missing one is
        // passed as an empty string.
        const std::optional<QString> catalog = archive_.decodeString(archive_.decode(object, kKeyedColorCatalogKey));
        const std::optional<QString> name = archive_.decodeString(archive_.decode(object, kKeyedColorNameKey));
        return colorFromArchivedColor(NSRColor(std::uint8_t(kKeyedCatalog), catalog.value_or(QString()),
                                               name.value_or(QString())));
    }
    struct Form {
        const char16_t *key;
        std::uint8_t archivedSpace;
        std::size_t components; // with alpha
    };
    // The order counts when the space code is not known: RGB is tried first, then white, then
    // CMYK.
    const std::array<Form, 3> forms{{
        {kKeyedColorRGBKey, std::uint8_t(NSRColorSpace::RGB), 4},
        {kKeyedColorWhiteKey, std::uint8_t(NSRColorSpace::Gray), 2},
        {kKeyedColorCMYKKey, std::uint8_t(NSRColorSpace::CMYK), 5},
    }};
    // The space code names the form; colours of other spaces usually carry one of them too.
    const Form *preferred = nullptr;
    if (space == kKeyedCalibratedRGB || space == kKeyedDeviceRGB)
        preferred = &forms[0];
    else if (space == kKeyedCalibratedWhite || space == kKeyedDeviceWhite)
        preferred = &forms[1];
    else if (space == kKeyedDeviceCMYK)
        preferred = &forms[2];
    // With a known code the other forms are skipped altogether, so a colour marked as RGB but
    // lacking its RGB data gives none, even if it carries white data.
    for (const Form &form : forms) {
        if (preferred && preferred != &form)
            continue;
        const std::optional<QByteArray> text = archive_.decodeData(archive_.decode(object, form.key));
        if (!text)
            continue;
        // The counts include alpha, so "0.2 0.4 0.6" under the RGB key has 3 components, 3 + 1 is
        // 4, and 1.0 is added. Any other count is passed on as it is.
        std::vector<double> components = keyedColorComponents(*text);
        // Alpha may be left out: opaque.
        if (components.size() + 1 == form.components)
            components.push_back(1.0);
        // The first form with data settles the answer, even when its text could not be parsed and
        // the components are empty.
        return archivedColorFromComponents(form.archivedSpace, components);
    }
    return std::nullopt;
}

// Only a value that is no dictionary gives none. Inside a style each field stands alone, so a bad
// one does not spoil the others.
std::optional<ParagraphStyle> KeyedTextDecoder::paragraphStyle(const PlistValue &object) const
{
    if (!object.isDictionary())
        return std::nullopt;
    ParagraphStyle style;
    // An alignment that is missing or not recognised leaves the default of ParagraphStyle in
    // place.
    if (const std::optional<std::int64_t> alignment = keyedInteger(archive_.decode(object, kKeyedAlignmentKey));
        alignment && archivedAlignment(*alignment))
        style.alignment = *alignment;
    // Unlike the alignment, these lengths are assigned in any case, so a missing key sets 0 and
    // not the default of ParagraphStyle.
    style.firstLineHeadIndent = keyedLength(archive_, object, u"NSFirstLineHeadIndent");
    style.headIndent = keyedLength(archive_, object, u"NSHeadIndent");
    style.tailIndent = keyedLength(archive_, object, u"NSTailIndent");
    style.paragraphSpacing = keyedLength(archive_, object, u"NSParagraphSpacing");
    style.paragraphSpacingBefore = keyedLength(archive_, object, u"NSParagraphSpacingBefore");
    style.lineSpacing = keyedLength(archive_, object, u"NSLineSpacing");
    // A negative interval is raised to 0, while the indents and spacings above may stay negative.
    style.defaultTabInterval = std::max(0.0, keyedLength(archive_, object, kKeyedDefaultTabIntervalKey));
    if (const auto stops = archive_.decodeArray(archive_.decode(object, kKeyedTabStopsKey))) {
        for (const PlistValue *stop : *stops) {
            const std::optional<double> location = keyedNumber(archive_.decode(*stop, kKeyedTabLocationKey));
            // A stop without a usable location is dropped. Setting it to 0, as keyedLength does,
            // would add a stop at the margin that the text never had.
            if (!location || *location < 0 || *location > kArchivedMaxParagraphLength)
                continue;
            TextTabStop tab;
            tab.location = *location;
            if (const std::optional<std::int64_t> alignment = keyedInteger(archive_.decode(*stop, kKeyedAlignmentKey));
                alignment && archivedAlignment(*alignment))
                tab.alignment = *alignment;
            // Stops keep the order of the archive; they are not sorted by location.
            style.tabStops.push_back(tab);
        }
    }
    return style;
}

} // namespace

// The archive lives in this function until decoding is over, as the decoder needs. The reason is
// collected locally because error may be null.
std::optional<AttributedText> attributedTextFromKeyedArchive(const QByteArray &data, QString *error)
{
    QString reason;
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data, &reason);
    if (!archive) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return KeyedTextDecoder(*archive).decode(error);
}

} // namespace velloran

namespace velloran {

namespace {

constexpr char16_t kKeyedFontClass[] = u"NSFont";

// Stands for another object of the archive by its index in the "$objects" array.
PlistValue keyedReference(std::int64_t number)
{
    PlistDictionary reference;
    reference.insert(QStringLiteral("CF$UID"), PlistValue::integer(number));
    return PlistValue(std::move(reference));
}

} // namespace

// Writes the font as an archive of four objects that fontFromKeyedArchive can read. Only the name
// and the size are stored, so other properties of the QFont are lost.
QByteArray keyedArchiveOfFont(const QFont &font)
{
    // Qt gives -1 as the point size of a font that was sized in pixels; the default size is
    // written then.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : kArchivedFontDefaultSize;
    // Objects: $null, the font, its name, its class.
    PlistDictionary fontObject;
    // The numbers are positions in the objects array: 0 "$null", 1 the font, 2 its name, 3 its
    // class. They must change together with the order of the appends below.
    fontObject.insert(QStringLiteral("$class"), keyedReference(3));
    fontObject.insert(QString::fromUtf16(kKeyedFontNameKey), keyedReference(2));
    fontObject.insert(QString::fromUtf16(kKeyedFontSizeKey), PlistValue::real(size));
    // The class itself comes first, then what it derives from.
    PlistArray classes;
    classes.append(PlistValue::string(QString::fromUtf16(kKeyedFontClass)));
    classes.append(PlistValue::string(QStringLiteral("NSObject")));
    PlistDictionary classObject;
    classObject.insert(QStringLiteral("$classes"), PlistValue(std::move(classes)));
    classObject.insert(QStringLiteral("$classname"), PlistValue::string(QString::fromUtf16(kKeyedFontClass)));
    PlistArray objects;
    objects.append(PlistValue::string(QStringLiteral("$null")));
    objects.append(PlistValue(std::move(fontObject)));
    objects.append(PlistValue::string(postScriptNameOf(font)));
    objects.append(PlistValue(std::move(classObject)));
    PlistDictionary top;
    // The entry point: the reader starts from this key and finds object 1, the font.
    top.insert(QString::fromUtf16(kKeyedRootKey), keyedReference(1));
    PlistDictionary archive;
    archive.insert(QStringLiteral("$archiver"), PlistValue::string(QStringLiteral("NSKeyedArchiver")));
    archive.insert(QStringLiteral("$objects"), PlistValue(std::move(objects)));
    archive.insert(QStringLiteral("$top"), PlistValue(std::move(top)));
    archive.insert(QStringLiteral("$version"), PlistValue::integer(100000));
    return plistToData(PlistValue(std::move(archive)), PlistFormat::Binary);
}

namespace {

// Declared ahead because the cache below calls it before its definition.
std::optional<QFont> decodedKeyedFont(const QByteArray &data);

} // namespace

// Failed readings are cached too, so the same bad data is not parsed again. The whole data is
// compared, not a hash.
std::optional<QFont> fontFromKeyedArchive(const QByteArray &data)
{
    // New text asks for the same style's font again and again; the last answer is kept (per
    // thread, as fonts are read on loading threads too).
    thread_local QByteArray lastData;
    thread_local std::optional<QFont> lastFont;
    // Makes the first call decode even for empty data, which would otherwise equal the still empty
    // lastData.
    thread_local bool cached = false;
    if (!cached || data != lastData) {
        // The font is decoded before lastData changes, so if decoding throws, the old data and the
        // old font still belong together.
        lastFont = decodedKeyedFont(data);
        lastData = data;
        cached = true;
    }
    return lastFont;
}

namespace {

// Gives none only if the archive, its root class or the name cannot be used. A bad size or a font
// that is not installed still yields a font.
std::optional<QFont> decodedKeyedFont(const QByteArray &data)
{
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    if (!archive)
        return std::nullopt;
    const PlistValue &root = archive->topObject(kKeyedRootKey);
    if (!archive->isKindOf(root, kKeyedFontClass))
        return std::nullopt;
    const std::optional<QString> name = archive->decodeString(archive->decode(root, kKeyedFontNameKey));
    if (!name || name->isEmpty())
        return std::nullopt;
    const std::optional<double> stored = keyedNumber(archive->decode(root, kKeyedFontSizeKey));
    // Zero, negative and oversized values are replaced by the default size, not cut to the limit.
    const double size = stored && std::isfinite(*stored) && *stored > 0 && *stored <= kArchivedMaxFontSize
                            ? *stored
                            : kArchivedFontDefaultSize;
    // An installed font wins, as the name then identifies the exact face and no guess from its
    // text is needed.
    if (std::optional<QFont> installed = installedFontWithPostScriptName(*name, size))
        return installed;
    // A family the system lacks keeps its name, drawn through the system's substitute, so that
    // the style writes back the font it read.
    const qsizetype dash = name->indexOf(u'-');
    // The name is split at its first hyphen: "Example-BoldOblique" gives the family "Example" and
    // the style "BoldOblique", so both flags below are set. Without a hyphen the whole name is the
    // family and the style stays empty, leaving both flags off.
    const QStringView style = dash < 0 ? QStringView() : QStringView(*name).mid(dash + 1);
    QFont font(dash < 0 ? *name : name->left(dash));
    font.setPointSizeF(size);
    // Matches the word anywhere in the style, so "SemiBold" counts as bold as well.
    font.setBold(style.contains(u"Bold", Qt::CaseInsensitive));
    font.setItalic(style.contains(u"Italic", Qt::CaseInsensitive) || style.contains(u"Oblique", Qt::CaseInsensitive));
    return font;
}

} // namespace

} // namespace velloran
