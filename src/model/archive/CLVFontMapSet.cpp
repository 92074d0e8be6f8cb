/*
 * Holds one font map set in memory: a name, a list of maps for pairs of file type and direction,
 * and the pair in focus. One mutex guards these members; public methods lock it, while mapLocked
 * relies on its caller to hold it. A font lookup finds the map for its pair, gets the system name
 * from it, and makes the font after releasing the lock. A lookup that finds no map can queue the
 * unknown name for the main thread, which adds the map. The set also turns into property lists,
 * for its file and for copied rows, and reads them back.
 */
#include "model/archive/CLVFontMap.h"
#include "model/archive/ArchivedFont.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace velloran {

namespace {

QString fontMapSetKey(const char *key)
{
    return QString::fromLatin1(key);
}

std::int32_t fontMapDirectionCode(FontMapDirection direction)
{
    return static_cast<std::int32_t>(direction);
}

// Runs the function later on the main thread; without an application there is no main loop to
// run it, and it is dropped.
void queueOnFontMapMainThread(std::function<void()> function)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The application is the context object, so the function runs on its thread, and Qt drops the
    // call if the application is destroyed first.
    QMetaObject::invokeMethod(application, std::move(function), Qt::QueuedConnection);
}

} // namespace

// The base is made afresh, so the copy belongs to no shared_ptr until it is given one. The members
// are assigned in the body, not in the initializer list, so that the other set's lock is held
// while they are read.
CLVFontMapSet::CLVFontMapSet(const CLVFontMapSet &other)
    : std::enable_shared_from_this<CLVFontMapSet>()
{
    const std::lock_guard lock(other.mutex_);
    name_ = other.name_;
    maps_ = other.maps_;
    focusType_ = other.focusType_;
    focusDirection_ = other.focusDirection_;
}

CLVFontMapSet &CLVFontMapSet::operator=(const CLVFontMapSet &other)
{
    // Without this test, self-assignment would ask for the same mutex twice in the lock below.
    if (this == &other)
        return *this;
    // Taking both mutexes in one step avoids a deadlock when two threads assign a to b and b to a
    // at the same time.
    const std::scoped_lock lock(mutex_, other.mutex_);
    name_ = other.name_;
    maps_ = other.maps_;
    focusType_ = other.focusType_;
    focusDirection_ = other.focusDirection_;
    return *this;
}

std::optional<QString> CLVFontMapSet::nameFontMapSet() const
{
    const std::lock_guard lock(mutex_);
    return name_;
}

void CLVFontMapSet::setNameFontMapSet(std::optional<QString> name)
{
    const std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

FileTypeCode CLVFontMapSet::fileTypeFontMapSet() const
{
    const std::lock_guard lock(mutex_);
    return focusType_;
}

void CLVFontMapSet::setFileTypeFontMapSet(FileTypeCode type)
{
    const std::lock_guard lock(mutex_);
    focusType_ = type;
}

std::int32_t CLVFontMapSet::directionFontMapSet() const
{
    const std::lock_guard lock(mutex_);
    return focusDirection_;
}

void CLVFontMapSet::setDirectionFontMapSet(std::int32_t direction)
{
    const std::lock_guard lock(mutex_);
    focusDirection_ = direction;
}

// The list is returned as a copy, because a reference would be read after the lock is released. To
// change maps in place, use editFontMaps.
std::vector<CLVFontMap> CLVFontMapSet::fontMapSet() const
{
    const std::lock_guard lock(mutex_);
    return maps_;
}

void CLVFontMapSet::setFontMapSet(std::vector<CLVFontMap> maps)
{
    const std::lock_guard lock(mutex_);
    maps_ = std::move(maps);
}

// The edit runs under the lock, so it works on the list it is handed, stays short, and keeps no
// reference to the list or its maps once it returns.
void CLVFontMapSet::editFontMaps(const std::function<void(std::vector<CLVFontMap> &)> &edit)
{
    const std::lock_guard lock(mutex_);
    edit(maps_);
}

// Refuses a second map for the same pair of type and direction. mapLocked returns the first match,
// so a later duplicate would not be found.
bool CLVFontMapSet::addFontMap(CLVFontMap map)
{
    const std::lock_guard lock(mutex_);
    if (mapLocked(map.fileTypeFontMap(), map.directionFontMap()))
        return false;
    maps_.push_back(std::move(map));
    return true;
}

// The caller holds the mutex. The pointer leads into maps_, so it is good only while the lock is
// held and no map is added or removed.
CLVFontMap *CLVFontMapSet::mapLocked(FileTypeCode type, std::int32_t direction)
{
    const auto found = std::find_if(maps_.begin(), maps_.end(), [&](const CLVFontMap &map) {
        return map.fileTypeFontMap() == type && map.directionFontMap() == direction;
    });
    return found == maps_.end() ? nullptr : &*found;
}

const CLVFontMap *CLVFontMapSet::mapLocked(FileTypeCode type, std::int32_t direction) const
{
    // The cast is sound because the search changes nothing and the result becomes const again.
    return const_cast<CLVFontMapSet *>(this)->mapLocked(type, direction);
}

std::optional<CLVFontMap> CLVFontMapSet::fontMapWithFileType(FileTypeCode type, FontMapDirection direction) const
{
    const std::lock_guard lock(mutex_);
    const CLVFontMap *map = mapLocked(type, fontMapDirectionCode(direction));
    return map ? std::optional<CLVFontMap>(*map) : std::nullopt;
}

// A map that exists decides the answer, even when it has no system name for the font. When there
// is no map, the result is none and useEmbedded is left untouched, so the caller has to give it a
// starting value.
std::optional<QFont> CLVFontMapSet::fontWithMappedName(const QString &name, FileTypeCode type,
                                                       FontMapDirection direction, bool record,
                                                       double pointSize, bool *useEmbedded)
{
    std::optional<QString> system;
    bool mapFound = false;
    {
        const std::lock_guard lock(mutex_);
        if (CLVFontMap *map = mapLocked(type, fontMapDirectionCode(direction))) {
            mapFound = true;
            system = map->systemNameWithMappedName(name, record, useEmbedded);
        }
    }
    // The font is made outside the lock: other readers and the main thread's recording do not
    // wait for the font database.
    if (mapFound)
        return system ? installedFontNamed(*system, pointSize) : std::nullopt;
    if (record) {
        // New maps are made on the main thread only; the lookup does not wait for it.
        queueOnFontMapMainThread([weak = weak_from_this(), name, type, direction] {
            // The queued call holds a weak pointer, so it does not keep the set alive; if the set
            // is gone by then, nothing is recorded. The same holds for a set that no shared_ptr
            // owns.
            if (const std::shared_ptr<CLVFontMapSet> set = weak.lock())
                set->recordUnmappedFont(name, type, direction);
        });
    }
    return std::nullopt;
}

void CLVFontMapSet::recordUnmappedFont(const QString &name, FileTypeCode type, FontMapDirection direction)
{
    CLVFontMapRecord record;
    record.mappedNameFontMap = name;
    const std::lock_guard lock(mutex_);
    // The map is looked for again because it may have been made since the call was queued. Two
    // lookups that miss the same name queue two calls: the first adds the record, and the second
    // finds it and adds nothing.
    if (CLVFontMap *map = mapLocked(type, fontMapDirectionCode(direction))) {
        if (!map->fontMapRecordWithMappedName(name))
            map->fontMapRecords().push_back(std::move(record));
        return;
    }
    CLVFontMap map;
    map.setFileTypeFontMap(type);
    map.setDirectionFontMap(direction);
    map.fontMapRecords().push_back(std::move(record));
    maps_.push_back(std::move(map));
}

std::optional<QString> CLVFontMapSet::characterMapNameWithMappedName(const QString &name, FileTypeCode type) const
{
    const std::lock_guard lock(mutex_);
    const CLVFontMap *map = mapLocked(type, fontMapDirectionCode(FontMapDirection::Import));
    const CLVFontMapRecord *record = map ? map->fontMapRecordWithMappedName(name) : nullptr;
    // None covers three cases alike: no Import map for the type, no record for the name, and a
    // record without a character map.
    return record ? record->characterMapName : std::nullopt;
}

bool CLVFontMapSet::isEmptyFontMapSet() const
{
    const std::lock_guard lock(mutex_);
    // A set without maps counts as empty too, since all_of is true for an empty range.
    return std::all_of(maps_.begin(), maps_.end(), [](const CLVFontMap &map) { return map.isEmptyFontMap(); });
}

std::optional<PlistDictionary> CLVFontMapSet::pboardDictionaryWithRows(const std::vector<Index> &rows) const
{
    const std::lock_guard lock(mutex_);
    const CLVFontMap *map = mapLocked(focusType_, focusDirection_);
    if (!map)
        return std::nullopt;
    PlistDictionary dictionary = map->pboardDictionaryWithRows(rows);
    // The direction and file type travel with the rows, because pasteRow chooses its map by them.
    // For a type without an extension the key is left out, and pasteRow then refuses the
    // dictionary.
    dictionary.insert(fontMapSetKey(kFontMapSetDirectionKey),
                      PlistValue::string(CLVFontMap::directionFontMapName(focusDirection_, false)));
    const QString extension = extensionForFileType(focusType_);
    if (!extension.isEmpty())
        dictionary.insert(fontMapSetKey(kFontMapSetFileTypeKey), PlistValue::string(extension));
    return dictionary;
}

// The rows go to the map of the type and direction they were copied from, which need not be the
// one in focus.
bool CLVFontMapSet::pasteRow(Index row, const PlistDictionary &dictionary)
{
    const PlistValue &direction = dictionary.value(fontMapSetKey(kFontMapSetDirectionKey));
    const PlistValue &type = dictionary.value(fontMapSetKey(kFontMapSetFileTypeKey));
    if (!direction.isString() || !type.isString())
        return false;
    const FileTypeCode fileType = fileTypeForExtension(type.toString());
    const std::int32_t directionCode =
        fontMapDirectionCode(CLVFontMap::directionFontMapFromString(direction.toString(), false));
    const std::lock_guard lock(mutex_);
    CLVFontMap *map = mapLocked(fileType, directionCode);
    if (!map) {
        CLVFontMap added;
        added.setFileTypeFontMap(fileType);
        added.setDirectionFontMap(directionCode);
        maps_.push_back(std::move(added));
        // The pointer is taken after push_back, which may move the whole list.
        map = &maps_.back();
    }
    return map->pasteRow(row, dictionary);
}

PlistDictionary CLVFontMapSet::propertyListRepresentation() const
{
    const std::lock_guard lock(mutex_);
    PlistDictionary stored;
    if (name_)
        stored.insert(fontMapSetKey(kFontMapSetNameKey), PlistValue::string(*name_));
    // Without maps the key is left out, and on loading a missing key leaves the maps of the
    // receiving set as they are.
    if (!maps_.empty()) {
        PlistArray maps;
        maps.reserve(static_cast<Index>(maps_.size()));
        for (const CLVFontMap &map : maps_)
            maps.append(PlistValue(map.propertyListRepresentation()));
        stored.insert(fontMapSetKey(kFontMapSetMapsKey), PlistValue(std::move(maps)));
    }
    stored.insert(fontMapSetKey(kFontMapSetDirectionKey),
                  PlistValue::string(CLVFontMap::directionFontMapName(focusDirection_, false)));
    const QString extension = extensionForFileType(focusType_);
    if (!extension.isEmpty())
        stored.insert(fontMapSetKey(kFontMapSetFileTypeKey), PlistValue::string(extension));
    return stored;
}

// Absent entries are not treated alike. The name and the maps keep their present values, while
// direction and file type are set anew from an empty text. Load into a fresh set when nothing old
// should remain.
void CLVFontMapSet::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    const std::lock_guard lock(mutex_);
    const PlistValue &name = stored.value(fontMapSetKey(kFontMapSetNameKey));
    if (name.isString())
        name_ = name.toString();
    const PlistValue &direction = stored.value(fontMapSetKey(kFontMapSetDirectionKey));
    focusDirection_ = fontMapDirectionCode(
        CLVFontMap::directionFontMapFromString(direction.isString() ? direction.toString() : QString(), false));
    const PlistValue &type = stored.value(fontMapSetKey(kFontMapSetFileTypeKey));
    focusType_ = fileTypeForExtension(type.isString() ? type.toString() : QString());
    const PlistValue &maps = stored.value(fontMapSetKey(kFontMapSetMapsKey));
    if (!maps.isArray())
        return;
    maps_.clear();
    for (const PlistValue &element : maps.toArray()) {
        // An element of another kind is passed over, so one damaged entry does not cost the rest
        // of the maps.
        if (!element.isDictionary())
            continue;
        CLVFontMap map;
        map.loadPropertyListRepresentation(element.toDictionary());
        maps_.push_back(std::move(map));
    }
}

const QStringList &CLVFontMapSet::fontMapFileTypeNames()
{
    // Built once, on the first call, and shared afterwards, so the returned reference stays good.
    static const QStringList names = [] {
        QStringList list;
        for (const FileTypeCode type : {FileTypeCode::DXF, FileTypeCode::PostScript, FileTypeCode::PDF, FileTypeCode::SVG}) {
            const QString extension = extensionForFileType(type);
            if (!extension.isEmpty())
                list.append(extension);
        }
        return list;
    }();
    return names;
}

} // namespace velloran
