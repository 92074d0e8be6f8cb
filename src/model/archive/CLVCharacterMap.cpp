/*
 * Translates text through a table from 16-bit codes to Unicode characters and stores such tables
 * as property lists or JSON. Each entry lives in the parallel arrays unicode_ and mapped_, which
 * keep the order and the duplicates for saving, while a sparse page table answers lookups.
 * addMapChar fills both and clearEntries empties both, so they stay in step. A map set holds
 * several maps in order and finds them by name. The file functions at the end report failure by an
 * empty or false result and fill an error that is still null.
 */
#include "model/archive/CLVCharacterMap.h"

#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "foundation/ErrorCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velloran {

namespace {

QString characterMapKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Entries are added one by one while a map is built; the arrays grow in steps rather than
// doubling, as a map holds at most a few hundred entries.
constexpr std::size_t kCharacterMapFirstCapacity = 1024;
constexpr std::size_t kCharacterMapCapacityStep = 128;

bool isUnicodeScalarValue(std::uint32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

void appendCodePoint(QString &text, std::uint32_t value)
{
    // A character above 0xFFFF takes two units: 0x1F600 becomes 0xD83D followed by 0xDE00.
    if (value > 0xFFFF) {
        text.append(QChar::highSurrogate(value));
        text.append(QChar::lowSurrogate(value));
    } else {
        text.append(QChar(char16_t(value)));
    }
}

// The leading decimal number of a text, as the stored version reads; 0 without one.
std::uint64_t leadingUnsigned(const QString &text)
{
    // std::from_chars skips no spaces, hence the trimming, and stops at the first non-digit: "12b"
    // gives 12. For "b12", "-5" or a number too large for 64 bits, value keeps its 0.
    const QByteArray bytes = text.trimmed().toLatin1();
    std::uint64_t value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return value;
}

} // namespace

void CLVCharacterMap::clearEntries()
{
    unicode_.clear();
    mapped_.clear();
    // The page numbers must go back to 0 together with the pages, or lookups would reach into
    // pages that are gone.
    pageOf_.fill(0);
    pages_.clear();
}

void CLVCharacterMap::addMapChar(std::uint16_t mappedChar, std::uint32_t unicodeChar)
{
    // Replaced rather than refused, so the entry is kept; appendCodePoint later relies on getting
    // a scalar value.
    if (!isUnicodeScalarValue(unicodeChar))
        unicodeChar = 0xFFFD;
    // Both arrays have the same length, so one test decides for both. For a map that starts empty,
    // the room asked for is 1024, then 1152, then 1280.
    if (unicode_.size() == unicode_.capacity()) {
        const std::size_t room = unicode_.empty() ? kCharacterMapFirstCapacity : unicode_.size() + kCharacterMapCapacityStep;
        unicode_.reserve(room);
        mapped_.reserve(room);
    }
    unicode_.push_back(unicodeChar);
    mapped_.push_back(mappedChar);

    // The high byte picks a page and the low byte a slot in it. pageOf_ counts pages from 1,
    // leaving 0 for a page not made yet: if 0x4142 is the first code added, pageOf_[0x41] becomes
    // 1 and its character goes to pages_[0][0x42].
    const std::uint8_t high = std::uint8_t(mappedChar >> 8);
    if (pageOf_[high] == 0) {
        pages_.emplace_back();
        pages_.back().fill(kNoEntry);
        pageOf_[high] = std::uint16_t(pages_.size());
    }
    // The first entry for a code wins in lookups; a later duplicate stays in the arrays and is
    // still saved.
    std::uint32_t &slot = pages_[pageOf_[high] - 1][mappedChar & 0xFF];
    if (slot == kNoEntry)
        slot = unicodeChar;
}

std::optional<std::uint32_t> CLVCharacterMap::lookup(std::uint16_t code) const
{
    const std::uint16_t page = pageOf_[code >> 8];
    if (page == 0)
        return std::nullopt;
    const std::uint32_t value = pages_[page - 1][code & 0xFF];
    return value == kNoEntry ? std::nullopt : std::optional<std::uint32_t>(value);
}

std::uint32_t CLVCharacterMap::unicodeCharWithMappedChar(std::uint32_t character) const
{
    return lookup(std::uint16_t(character & 0xFFFF)).value_or(character);
}

QString CLVCharacterMap::charMapString(const QString &text) const
{
    if (unicode_.empty())
        return text;
    QString converted;
    converted.reserve(text.size());
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = text.at(i).unicode();
        // A proper pair is copied whole, as the table's codes are only 16 bits wide. The second
        // append moves i on to the low half.
        if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            converted.append(text.at(i));
            converted.append(text.at(++i));
            continue;
        }
        // A unit that shares a bit with mask_ skips the table. With a mask of 0xFF00, 0x0141 is
        // copied and 0x0041 is looked up; a mask of 0 lets each unit through to the lookup.
        if ((unit & mask_) != 0) {
            converted.append(QChar(unit));
            continue;
        }
        if (const std::optional<std::uint32_t> value = lookup(unit))
            appendCodePoint(converted, *value);
        else if (QChar::isSurrogate(unit))
            // A lone surrogate is no character: the text keeps none.
            converted.append(QChar(QChar::ReplacementCharacter));
        else
            converted.append(QChar(unit));
    }
    return converted;
}

QString CLVCharacterMap::previewItemTitle(std::uint16_t mappedChar, std::uint32_t unicodeChar)
{
    return QString::asprintf("0x%04x -> 0x%08x ", unsigned(mappedChar), unsigned(unicodeChar));
}

PlistDictionary CLVCharacterMap::propertyListRepresentation() const
{
    PlistDictionary stored;
    PlistArray entries;
    entries.reserve(Index(unicode_.size()));
    for (std::size_t i = 0; i < unicode_.size(); ++i) {
        PlistArray entry;
        // The Unicode value comes first and the mapped code second, the order in which loading
        // reads the pair.
        entry.append(PlistValue::string(hexStringFromInteger(unicode_[i])));
        entry.append(PlistValue::string(hexStringFromInteger(mapped_[i])));
        entries.append(PlistValue(std::move(entry)));
    }
    stored.insert(characterMapKey(kCharacterMapEntriesKey), PlistValue(std::move(entries)));
    if (name_)
        stored.insert(characterMapKey(kCharacterMapNameKey), PlistValue::string(*name_));
    stored.insert(characterMapKey(kCharacterMapVersionKey), PlistValue::string(QString::number(version_)));
    return stored;
}

void CLVCharacterMap::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    // Loading replaces the entries and the name, but the version keeps its old value when the
    // dictionary has none that is a text or an integer. The mask is not part of the stored form
    // and goes back to 0.
    clearEntries();
    mask_ = 0;
    const PlistValue &entries = stored.value(characterMapKey(kCharacterMapEntriesKey));
    if (entries.isArray()) {
        const PlistArray &array = entries.toArray();
        unicode_.reserve(std::size_t(array.count()));
        mapped_.reserve(std::size_t(array.count()));
        for (const PlistValue &element : array) {
            if (!element.isArray() || element.toArray().count() < 2)
                continue;
            const PlistArray &pair = element.toArray();
            const auto hexOf = [](const PlistValue &value) -> std::uint64_t {
                // Anything but a text counts as 0, so a pair with a mistyped member still adds an
                // entry.
                return value.isString() ? integerFromHexString(value.toString()) : 0;
            };
            const std::uint64_t unicode = hexOf(pair.at(0));
            // The range test comes before narrowing, since 0x100000041 cut to 32 bits would pass
            // as 0x41. The mapped code is simply cut to 16 bits: 0x12345 becomes 0x2345.
            addMapChar(std::uint16_t(hexOf(pair.at(1))), unicode > 0xFFFFFFFFu ? 0xFFFD : std::uint32_t(unicode));
        }
    }
    const PlistValue &version = stored.value(characterMapKey(kCharacterMapVersionKey));
    if (version.isString())
        version_ = leadingUnsigned(version.toString());
    else if (version.type() == PlistValue::Type::Integer)
        version_ = std::uint64_t(std::max<std::int64_t>(0, version.toInteger()));
    const PlistValue &name = stored.value(characterMapKey(kCharacterMapNameKey));
    QString named = name.isString() ? name.toString() : QString();
    // A property list cannot store a NUL character: kept, it would make the map, and the maps file
    // holding it, impossible to save. It reads as the replacement character.
    named.replace(QChar(0), QChar::ReplacementCharacter);
    // Byte order marks that open the name are left out, as the property list form reads them.
    qsizetype marks = 0;
    while (marks < named.size() && named.at(marks) == QChar(QChar::ByteOrderMark))
        ++marks;
    named.remove(0, marks);
    // An empty name is no name: the JSON form writes no empty text, so it could not read back.
    name_ = named.isEmpty() ? std::nullopt : std::optional<QString>(named);
}

const CLVCharacterMap *CLVCharacterMapSet::characterMapWithName(const QString &name) const
{
    // A map without a name matches no text, not even an empty one. The pointer leads into maps_,
    // so adding, removing or loading maps can invalidate it.
    const auto found = std::find_if(maps_.begin(), maps_.end(),
                                    [&](const CLVCharacterMap &map) { return map.nameCharacterMap() == name; });
    return found == maps_.end() ? nullptr : &*found;
}

void CLVCharacterMapSet::addCharMap(CLVCharacterMap map)
{
    // Names are not compared here; of two maps with one name, the later is reached by name only
    // after the first is removed.
    maps_.push_back(std::move(map));
}

bool CLVCharacterMapSet::removeCharacterMapWithName(const QString &name)
{
    const auto found = std::find_if(maps_.begin(), maps_.end(),
                                    [&](const CLVCharacterMap &map) { return map.nameCharacterMap() == name; });
    if (found == maps_.end())
        return false;
    maps_.erase(found);
    return true;
}

void CLVCharacterMapSet::loadAllCharacterMapNames(QStringList &names) const
{
    // One name per map in the order of the set, with a placeholder for unnamed maps, so positions
    // in the appended part match positions in the set.
    for (const CLVCharacterMap &map : maps_)
        names.append(map.nameCharacterMap().value_or(clvLocalizedString(QStringLiteral("NA"))));
}

PlistArray CLVCharacterMapSet::propertyListRepresentation() const
{
    PlistArray stored;
    stored.reserve(Index(maps_.size()));
    for (const CLVCharacterMap &map : maps_)
        stored.append(PlistValue(map.propertyListRepresentation()));
    return stored;
}

void CLVCharacterMapSet::loadPropertyListRepresentation(const PlistArray &stored)
{
    // An empty array leaves the present maps in place instead of clearing them.
    if (stored.isEmpty())
        return;
    maps_.clear();
    for (const PlistValue &element : stored) {
        // An element that is no dictionary reads as a map without entries.
        CLVCharacterMap map;
        if (element.isDictionary())
            map.loadPropertyListRepresentation(element.toDictionary());
        maps_.push_back(std::move(map));
    }
}

// --- one map in a file of its own --------------------------------------------------------------

QByteArray characterMapData(const CLVCharacterMap &map, CharacterMapFileFormat format, CLVError *error)
{
    if (format == CharacterMapFileFormat::Json) {
        QByteArray bytes;
        if (!jsonDataWithDictionary(map.propertyListRepresentation(), bytes, error))
            return {};
        return bytes;
    }
    QString reason;
    QByteArray bytes = plistToData(PlistValue(map.propertyListRepresentation()), PlistFormat::Xml, &reason);
    // Empty bytes are the sign of failure for saveCharacterMapFile; an error the caller had
    // already set is kept.
    if (bytes.isEmpty() && error && error->isNull())
        *error = fileSaveErrorWithReason(reason);
    return bytes;
}

bool saveCharacterMapFile(const CLVCharacterMap &map, const QString &path, CharacterMapFileFormat format, CLVError *error)
{
    const QByteArray bytes = characterMapData(map, format, error);
    if (bytes.isEmpty())
        return false;
    QString reason;
    if (writeFileAtomically(path, bytes, &reason))
        return true;
    if (error && error->isNull())
        *error = fileSaveErrorWithReason(reason);
    return false;
}

std::optional<CLVCharacterMap> characterMapFromData(const QByteArray &data, CLVError *error)
{
    const auto failed = [&](const QString &reason) -> std::optional<CLVCharacterMap> {
        if (error && error->isNull()) {
            const CLVError base = drawingReadFileTypeError();
            *error = CLVError(base.code(), base.description(), reason, base.recoverySuggestion());
        }
        return std::nullopt;
    };
    if (data.size() > kCharacterMapFileMaxBytes)
        return failed(clvLocalizedString(QStringLiteral("The file is too large to be a character map.")));
    const qsizetype start = [&] {
        qsizetype at = 0;
        // std::isspace is defined for unsigned char values and EOF, so bytes above 0x7F need the
        // cast.
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data.at(at))))
            ++at;
        return at;
    }();
    PlistDictionary stored;
    // The first byte after leading white space decides the format: an opening brace means JSON,
    // and all else goes to the property list parser.
    if (start < data.size() && data.at(start) == '{') {
        CLVError jsonError;
        if (!jsonDictionaryWithData(data, stored, &jsonError))
            return failed(jsonError.failureReason().isEmpty() ? jsonError.description() : jsonError.failureReason());
    } else {
        QString reason;
        const PlistValue value = plistFromData(data, nullptr, &reason);
        if (!value.isDictionary())
            return failed(reason.isEmpty() ? clvLocalizedString(QStringLiteral("The file holds no character map.")) : reason);
        stored = value.toDictionary();
    }
    CLVCharacterMap map;
    // A dictionary without the map's keys also succeeds, as a map with no entries and no name.
    map.loadPropertyListRepresentation(stored);
    return map;
}

std::optional<CLVCharacterMap> openCharacterMapFile(const QString &path, CLVError *error)
{
    RegularFileError problem;
    const std::optional<QByteArray> data = readRegularFile(path, std::uint64_t(kCharacterMapFileMaxBytes), &problem);
    if (!data) {
        if (error && error->isNull()) {
            const CLVError base = drawingReadFileTypeError();
            const QString reason = problem.problem == RegularFileProblem::TooLarge
                                       ? clvLocalizedString(QStringLiteral("The file is too large to be a character map."))
                                       : problem.reason;
            *error = CLVError(base.code(), base.description(), reason, base.recoverySuggestion());
        }
        return std::nullopt;
    }
    return characterMapFromData(*data, error);
}

} // namespace velloran
