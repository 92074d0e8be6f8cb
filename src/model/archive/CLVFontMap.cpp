/*
 * Keeps the rows that pair system font names with foreign ones, looks fonts up in them, and turns
 * them into dictionaries for storage and for copy and paste. A lookup goes from foreign name to
 * row to system name to installed font, and may append a row for a name it does not find. Copied
 * rows carry their index, by which pasting tells a move within the map from rows that came from
 * elsewhere. The rows live in one vector, so a row pointer from a lookup holds only until rows are
 * added or removed.
 */
#include "model/archive/CLVFontMap.h"

#include "foundation/LocalizedStrings.h"
#include "model/archive/ArchivedFont.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <set>

namespace velloran {

namespace {

QString fontMapKey(const char *key)
{
    return QString::fromLatin1(key);
}

constexpr char kFontMapYes[] = "YES";
constexpr char kFontMapNo[] = "NO";

std::optional<QString> fontMapOptionalString(const PlistDictionary &stored, const char *key)
{
    const PlistValue &value = stored.value(fontMapKey(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// A row index written as decimal text; none for anything else.
std::optional<Index> fontMapRowIndex(const PlistValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QByteArray text = value.toString().trimmed().toLatin1();
    Index index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be the number: "3" passes, while "3x", "+3" and a value too large for
    // Index give none. Whether the index lies within a map is for the caller to check.
    if (error != std::errc() || end != text.data() + text.size() || text.isEmpty())
        return std::nullopt;
    return index;
}

bool fontMapHasName(const std::optional<QString> &name)
{
    return name && !name->isEmpty();
}

} // namespace

// A row stores either its character map or its embedded-glyphs flag. The flag is not written
// beside a character map, and loading a character map turns it off.
PlistDictionary CLVFontMapRecord::propertyListRepresentation() const
{
    PlistDictionary stored;
    if (osxNameFontMap)
        stored.insert(fontMapKey(kFontMapRecordOSXNameKey), PlistValue::string(*osxNameFontMap));
    if (mappedNameFontMap)
        stored.insert(fontMapKey(kFontMapRecordMappedNameKey), PlistValue::string(*mappedNameFontMap));
    if (characterMapName)
        stored.insert(fontMapKey(kFontMapRecordCharacterMapKey), PlistValue::string(*characterMapName));
    else
        stored.insert(fontMapKey(kFontMapRecordEmbeddedKey),
                      PlistValue::string(fontMapKey(useEmbeddedGlyphs ? kFontMapYes : kFontMapNo)));
    return stored;
}

// Replaces all four fields. Later keys win over earlier ones: the old Symbol flag first, then the
// character map name, then an explicit UseEmbeddedGlyphs. A dictionary whose only entry is
// MapSymbolCharactersFontMap "YES" gives the character map "Symbol" with embedded glyphs off; an
// empty dictionary gives no names and embedded glyphs on.
void CLVFontMapRecord::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    osxNameFontMap = fontMapOptionalString(stored, kFontMapRecordOSXNameKey);
    mappedNameFontMap = fontMapOptionalString(stored, kFontMapRecordMappedNameKey);
    characterMapName.reset();
    useEmbeddedGlyphs = true;
    if (fontMapOptionalString(stored, kFontMapRecordMapSymbolKey) == fontMapKey(kFontMapYes)) {
        characterMapName = QStringLiteral("Symbol");
        useEmbeddedGlyphs = false;
    }
    if (std::optional<QString> characterMap = fontMapOptionalString(stored, kFontMapRecordCharacterMapKey)) {
        characterMapName = std::move(characterMap);
        useEmbeddedGlyphs = false;
    }
    if (std::optional<QString> embedded = fontMapOptionalString(stored, kFontMapRecordEmbeddedKey))
        useEmbeddedGlyphs = *embedded == fontMapKey(kFontMapYes);
}

const CLVFontMapRecord *CLVFontMap::fontMapRecordWithOSXName(const std::optional<QString> &name) const
{
    // Without this test an absent name would equal the absent name of a row that has no system
    // font, and that row would be returned.
    if (!name)
        return nullptr;
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&](const CLVFontMapRecord &record) { return record.osxNameFontMap == name; });
    return found == records_.end() ? nullptr : &*found;
}

const CLVFontMapRecord *CLVFontMap::fontMapRecordWithMappedName(const std::optional<QString> &name) const
{
    if (!name)
        return nullptr;
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&](const CLVFontMapRecord &record) { return record.mappedNameFontMap == name; });
    return found == records_.end() ? nullptr : &*found;
}

CLVFontMapRecord *CLVFontMap::fontMapRecordWithMappedName(const std::optional<QString> &name)
{
    // std::as_const picks the const overload; without it this method would call itself without
    // end. The cast is allowed because the map is not const here.
    return const_cast<CLVFontMapRecord *>(std::as_const(*this).fontMapRecordWithMappedName(name));
}

std::optional<QFont> CLVFontMap::fontWithMappedName(const QString &name, bool record, double pointSize,
                                                    bool *useEmbedded)
{
    // The name lookup settles *useEmbedded, so it can be false with no font answered when the
    // named font is not installed.
    const std::optional<QString> system = systemNameWithMappedName(name, record, useEmbedded);
    return system ? installedFontNamed(*system, pointSize) : std::nullopt;
}

std::optional<QString> CLVFontMap::systemNameWithMappedName(const QString &name, bool record, bool *useEmbedded)
{
    const CLVFontMapRecord *row = fontMapRecordWithMappedName(name);
    // A name with no row leaves *useEmbedded untouched, so the caller must set it beforehand.
    if (!row) {
        if (record) {
            CLVFontMapRecord added;
            added.mappedNameFontMap = name;
            // A new record starts with embedded glyphs on; left so, the next lookup of this name
            // would report them. That lookup finds this row, so repeated lookups add no second
            // one.
            added.useEmbeddedGlyphs = false;
            records_.push_back(std::move(added));
        }
        return std::nullopt;
    }
    if (row->useEmbeddedGlyphs) {
        if (useEmbedded)
            *useEmbedded = true;
        return std::nullopt;
    }
    if (useEmbedded)
        *useEmbedded = false;
    if (!fontMapHasName(row->osxNameFontMap))
        return std::nullopt;
    return row->osxNameFontMap;
}

// Reads the row as it stands: the embedded-glyphs flag is ignored, nothing is recorded, and an
// empty name may come back.
std::optional<QString> CLVFontMap::osxFontNameWithMappedName(const std::optional<QString> &name) const
{
    const CLVFontMapRecord *row = fontMapRecordWithMappedName(name);
    return row ? row->osxNameFontMap : std::nullopt;
}

std::optional<QString> CLVFontMap::mappedFontNameWithOSXName(const std::optional<QString> &name) const
{
    const CLVFontMapRecord *row = fontMapRecordWithOSXName(name);
    return row ? row->mappedNameFontMap : std::nullopt;
}

bool CLVFontMap::isEmptyFontMap() const
{
    // Rows recorded by a lookup lack a system name, so a map holding only those still counts as
    // empty.
    return std::none_of(records_.begin(), records_.end(), [](const CLVFontMapRecord &record) {
        return fontMapHasName(record.osxNameFontMap) && fontMapHasName(record.mappedNameFontMap);
    });
}

PlistDictionary CLVFontMap::pboardDictionaryWithRows(const std::vector<Index> &rows) const
{
    PlistDictionary dictionary;
    dictionary.insert(fontMapKey(kFontMapDirectionKey), PlistValue::string(directionFontMapName(direction_, false)));
    const QString extension = extensionForFileType(fileType_);
    if (!extension.isEmpty())
        dictionary.insert(fontMapKey(kFontMapFileTypeKey), PlistValue::string(extension));
    // An index set: each row once, in row order.
    const std::set<Index> chosen(rows.begin(), rows.end());
    // In a map of five rows, the choice 3, 1, 1, 9 writes rows 1 and 3.
    PlistArray records;
    for (const Index row : chosen) {
        if (row < 0 || row >= static_cast<Index>(records_.size()))
            continue;
        PlistDictionary stored = records_[static_cast<std::size_t>(row)].propertyListRepresentation();
        stored.insert(fontMapKey(kFontMapRecordIndexKey), PlistValue::string(QString::number(row)));
        records.append(PlistValue(std::move(stored)));
    }
    dictionary.insert(fontMapKey(kFontMapRecordsKey), PlistValue(std::move(records)));
    return dictionary;
}

bool CLVFontMap::pasteRow(Index row, const PlistDictionary &dictionary)
{
    if (const std::optional<QString> direction = fontMapOptionalString(dictionary, kFontMapDirectionKey))
        direction_ = static_cast<std::int32_t>(directionFontMapFromString(*direction, false));
    if (const std::optional<QString> type = fontMapOptionalString(dictionary, kFontMapFileTypeKey))
        fileType_ = fileTypeForExtension(*type);
    const PlistValue &rows = dictionary.value(fontMapKey(kFontMapRecordsKey));
    if (!rows.isArray())
        return false;
    const PlistArray &elements = rows.toArray();
    if (elements.isEmpty())
        return true;

    const Index count = static_cast<Index>(records_.size());
    Index insertion = std::clamp<Index>(row, 0, count);
    // Rows are only marked in the loop and removed after it, so a bad element can end the paste
    // with records_ as it was, and the copied indexes name the same rows throughout.
    std::vector<bool> marked(records_.size(), false);
    std::vector<CLVFontMapRecord> pasted;
    pasted.reserve(static_cast<std::size_t>(elements.count()));
    for (const PlistValue &element : elements) {
        if (!element.isDictionary() || !element.toDictionary().contains(fontMapKey(kFontMapRecordIndexKey)))
            return false;
        // An index that is present but unreadable does not refuse the paste: the row is added and
        // none is removed for it.
        const std::optional<Index> index = fontMapRowIndex(element.toDictionary().value(fontMapKey(kFontMapRecordIndexKey)));
        CLVFontMapRecord record;
        // Loading loses what a row does not store, such as a flag set beside a character map, so
        // the comparison below uses the stored forms rather than the records.
        record.loadPropertyListRepresentation(element.toDictionary());
        // Each copied row is removed once, and only while it still stands at its index as it was
        // copied: rows of another map, or of a map changed since the copy (a cut took them
        // away), name indexes of other rows, which stay.
        if (index && *index >= 0 && *index < count && !marked[static_cast<std::size_t>(*index)] &&
            records_[static_cast<std::size_t>(*index)].propertyListRepresentation() == record.propertyListRepresentation()) {
            marked[static_cast<std::size_t>(*index)] = true;
            if (*index < insertion)
                --insertion;
        }
        pasted.push_back(std::move(record));
    }

    std::vector<CLVFontMapRecord> kept;
    kept.reserve(records_.size() + pasted.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!marked[i])
            kept.push_back(std::move(records_[i]));
    }
    // kept is shorter than records_ when rows were removed, and the insert below needs a position
    // within it.
    insertion = std::min<Index>(insertion, static_cast<Index>(kept.size()));
    kept.insert(kept.begin() + insertion, std::make_move_iterator(pasted.begin()), std::make_move_iterator(pasted.end()));
    records_ = std::move(kept);
    return true;
}

PlistDictionary CLVFontMap::propertyListRepresentation() const
{
    PlistDictionary stored;
    stored.insert(fontMapKey(kFontMapDirectionKey), PlistValue::string(directionFontMapName(direction_, false)));
    const QString extension = extensionForFileType(fileType_);
    if (!extension.isEmpty())
        stored.insert(fontMapKey(kFontMapFileTypeKey), PlistValue::string(extension));
    if (!records_.empty()) {
        PlistArray records;
        records.reserve(static_cast<Index>(records_.size()));
        for (const CLVFontMapRecord &record : records_)
            records.append(PlistValue(record.propertyListRepresentation()));
        stored.insert(fontMapKey(kFontMapRecordsKey), PlistValue(std::move(records)));
    }
    return stored;
}

// Replaces the whole map, unlike pasteRow, which keeps the other rows: the old rows go even when
// the dictionary has none, and a missing direction reads as Export.
void CLVFontMap::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    direction_ = static_cast<std::int32_t>(
        directionFontMapFromString(fontMapOptionalString(stored, kFontMapDirectionKey).value_or(QString()), false));
    fileType_ = fileTypeForExtension(fontMapOptionalString(stored, kFontMapFileTypeKey).value_or(QString()));
    records_.clear();
    const PlistValue &records = stored.value(fontMapKey(kFontMapRecordsKey));
    if (!records.isArray())
        return;
    for (const PlistValue &element : records.toArray()) {
        if (!element.isDictionary())
            continue;
        CLVFontMapRecord record;
        record.loadPropertyListRepresentation(element.toDictionary());
        records_.push_back(std::move(record));
    }
}

// The direction is a plain integer, so a map can hold a value outside the enum; such a value gives
// a null name. Stored dictionaries use the unlocalised name, so that reading them does not depend
// on the language they were written in.
QString CLVFontMap::directionFontMapName(std::int32_t direction, bool localize)
{
    const char *name = nullptr;
    if (direction == static_cast<std::int32_t>(FontMapDirection::Export))
        name = kFontMapDirectionExportName;
    else if (direction == static_cast<std::int32_t>(FontMapDirection::Import))
        name = kFontMapDirectionImportName;
    if (!name)
        return {};
    return localize ? clvLocalizedString(fontMapKey(name)) : fontMapKey(name);
}

// localize must be the same as when the name was made: a localised name that differs from the
// stored one would otherwise not be recognised and would read as Export.
FontMapDirection CLVFontMap::directionFontMapFromString(const QString &name, bool localize)
{
    if (name == directionFontMapName(static_cast<std::int32_t>(FontMapDirection::Export), localize))
        return FontMapDirection::Export;
    if (name == directionFontMapName(static_cast<std::int32_t>(FontMapDirection::Import), localize))
        return FontMapDirection::Import;
    return FontMapDirection::Export;
}

const QStringList &CLVFontMap::directionFontMapNameStrings()
{
    // Built once, on the first call: the names keep the localisation of that moment, and callers
    // share the one list.
    static const QStringList names = {
        directionFontMapName(static_cast<std::int32_t>(FontMapDirection::Export), true),
        directionFontMapName(static_cast<std::int32_t>(FontMapDirection::Import), true),
    };
    return names;
}

} // namespace velloran
